import { dayPercent } from '../shared/recurring-progress';
import type { Tone } from '../shared/badge';
import type { OneTimeQuest, RecurringQuest } from './quest-records';

const TYPE_BADGES: Record<string, [string, Tone]> = {
  DAILY: ['DIÁRIA', 'ok'],
  EMERGENCY: ['EMERGÊNCIA', 'bad'],
  WEEKLY: ['SEMANAL', 'neutral'],
  CHALLENGE: ['DESAFIO', 'neutral'],
  BOSS: ['CHEFE', 'accent'],
  RECURRING: ['RECORRENTE', 'warning'],
};

export function typeBadge(type: string | undefined): { label: string; tone: Tone } {
  const [label, tone] = (type && TYPE_BADGES[type]) || [type ?? '', 'neutral'];
  return { label, tone };
}

/** The recurring statuses in the order of their chips. */
export const RECURRING_STATUSES: readonly { status: string; label: string; tone: Tone }[] = [
  { status: 'ACTIVE', label: 'ATIVO', tone: 'ok' },
  { status: 'COMPLETED', label: 'COMPLETO', tone: 'gold' },
  { status: 'PAUSED', label: 'PAUSADO', tone: 'info' },
  { status: 'EXPIRED', label: 'ENCERRADO POR PRAZO', tone: 'bad' },
  { status: 'CANCELLED', label: 'CANCELADO', tone: 'bad' },
  { status: 'ABANDONED', label: 'ABANDONADO', tone: 'bad' },
];

export function statusBadge(status: string | undefined) {
  return RECURRING_STATUSES.find((entry) => entry.status === status) ?? RECURRING_STATUSES[0];
}

const shortDate = (iso: string) => new Date(iso).toLocaleDateString('pt-BR', { day: '2-digit', month: '2-digit', year: '2-digit' });

/** "Prazo dd/mm/aa", or "Venceu dd/mm/aa" (overdue) for an active quest whose deadline passed; null without one. */
export function deadlineText(quest: OneTimeQuest, now: number): { text: string; overdue: boolean } | null {
  if (!quest.deadline) return null;
  const overdue = quest.status === 'ACTIVE' && new Date(quest.deadline).getTime() < now;
  return { text: `${overdue ? 'Venceu' : 'Prazo'} ${shortDate(quest.deadline)}`, overdue };
}

/** "name: value" pairs joined by ", "; empty when there are none. */
export function entriesText(entries: Record<string, unknown> | null | undefined): string {
  return Object.entries(entries ?? {})
    .map(([name, value]) => `${name}: ${String(value)}`)
    .join(', ');
}

export const pointsAtStake = (active: OneTimeQuest[]) => active.reduce((sum, quest) => sum + (quest.reward_exp ?? 0), 0);

export function daysProgressText(quest: RecurringQuest): string {
  return `${quest.progress_current ?? 0}/${quest.progress_total ?? 0} dias · ${dayPercent(quest.progress_current, quest.progress_total)}%`;
}

/** "(difficulty) template", as the card on the board will read. */
export const templateText = (quest: { card_difficulty?: number | null; card_name_template?: string | null }) =>
  `(${quest.card_difficulty ?? ''}) ${quest.card_name_template ?? ''}`;
