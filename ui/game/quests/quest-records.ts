// The records the quest log reads from the service, as far as it reads them.

export interface OneTimeQuest {
  id: string;
  title?: string;
  description?: string | null;
  objective?: string | null;
  quest_type?: string;
  status?: string;
  deadline?: string | null;
  completed_at?: string | null;
  progress_current?: number | null;
  progress_total?: number | null;
  reward_exp?: number | null;
  reward_extra?: Record<string, unknown> | null;
  penalty?: Record<string, unknown> | null;
}

export interface RecurringQuest {
  id: string;
  title?: string;
  description?: string | null;
  status?: string;
  recurrence?: string;
  objective_per_day?: string | null;
  card_difficulty?: number | null;
  card_name_template?: string | null;
  card_labels?: string | null;
  start_date?: string | null;
  end_date?: string | null;
  progress_current?: number | null;
  progress_total?: number | null;
}

/** A planner suggestion; sent back unchanged, whatever else it carries. */
export interface Suggestion {
  title?: string;
  description?: string;
  recurrence?: string;
  objective_per_day?: string;
  card_difficulty?: number;
  card_name_template?: string;
  card_labels?: string;
  duration_days?: number;
  [extra: string]: unknown;
}

export type QuestTab = 'active' | 'recurring' | 'completed' | 'failed';
