import type { Tone } from '../shared/badge';
import { recurrenceLabel } from '../shared/recurring-progress';
import { largestOf } from '../../foundation/numbers/extremes';

export interface Wish {
  id: string;
  title?: string;
  description?: string | null;
  plan_summary?: string | null;
  status?: string;
  created_at?: string | null;
}

export interface LinkedQuest {
  id: string;
  title?: string;
  recurrence?: string;
  custom_days?: (string | number)[] | null;
  reward_exp_per_day?: number | null;
  objective_per_day?: string | null;
  progress_current?: number | null;
  progress_total?: number | null;
}

const BADGES: Record<string, [string, Tone]> = {
  ACTIVE: ['ATIVO', 'ok'],
  PAUSED: ['PAUSADO', 'neutral'],
  COMPLETED: ['COMPLETO', 'gold'],
  ABANDONED: ['ABANDONADO', 'bad'],
};

export function wishBadge(status: string | undefined): { label: string; tone: Tone } {
  const [label, tone] = (status && BADGES[status]) || BADGES.ACTIVE;
  return { label, tone };
}

const GROUP: Record<string, number> = { ACTIVE: 0, PAUSED: 1 };

/** Active wishes first, then paused ones, then the rest, each group in the service's order. */
export function sortWishes(wishes: Wish[]): Wish[] {
  return wishes
    .map((wish, index) => ({ wish, index, group: GROUP[wish.status ?? ''] ?? 2 }))
    .sort((a, b) => a.group - b.group || a.index - b.index)
    .map(({ wish }) => wish);
}

/** "Todo dia (seg, qua) · +20 pontos/dia": the recurrence, its custom days and the daily reward. */
export function questLine(quest: LinkedQuest): string {
  const days = quest.custom_days && quest.custom_days.length > 0 ? ` (${quest.custom_days.join(', ')})` : '';
  const reward = quest.reward_exp_per_day != null ? ` · +${quest.reward_exp_per_day} pontos/dia` : '';
  return `${recurrenceLabel(quest.recurrence)}${days}${reward}`;
}

/** The mean share of days done over the linked quests (a quest without days as 0), and the longest window. */
export function overallProgress(quests: LinkedQuest[]): { percent: number; text: string } | null {
  if (quests.length === 0) return null;
  const share = (quest: LinkedQuest) => {
    const total = quest.progress_total ?? 0;
    return total > 0 ? (quest.progress_current ?? 0) / total : 0;
  };
  const percent = Math.round((quests.reduce((sum, quest) => sum + share(quest), 0) / quests.length) * 100);
  const window = largestOf(quests.map((quest) => quest.progress_total ?? 0));
  return { percent, text: `${percent}% · janela ${window}d` };
}

export const sinceText = (createdAt: string) =>
  `desde ${new Date(createdAt).toLocaleDateString('pt-BR', { day: '2-digit', month: '2-digit' })}`;
