/** The progress summary as the service sends it; every part may be absent. */
export interface AnalyticsSummary {
  notes?: {
    total?: number;
    pinned_count?: number;
    by_category?: Record<string, number>;
    by_tag?: { tag: string; count: number }[];
    activity?: { date: string; created: number; updated: number }[];
  };
  trello?: {
    board_health?: Record<'todo' | 'doing' | 'done', { cards: number; points: number }>;
    total_cards?: number;
    total_points?: number;
    sprint_velocity?: { sprint: string; points: number; cards: number }[];
    overdue?: { name: string; due: string; list: string; points: number }[];
  };
  quests?: {
    total_quests?: number;
    completion_rate?: number;
    active_recurring?: number;
    avg_reward?: number;
    by_type?: Record<string, number>;
    timeline?: { date: string; created: number; completed: number }[];
    recurring_progress?: { title: string; current: number; total: number; progress: number; status: string }[];
    exp_sources?: { source: string; exp: number }[];
  };
}
