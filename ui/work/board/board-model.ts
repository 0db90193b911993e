// The board's records as the service sends them, and the pure rules the page shows them by.

export interface BoardLabel {
  id: string;
  name: string;
  color?: string | null;
}

export interface BoardCard {
  id: string;
  title: string;
  name?: string;
  list: string;
  difficulty?: number | null;
  desc?: string;
  due?: string | null;
  due_complete?: boolean;
  labels?: BoardLabel[];
  minutes?: number;
}

export interface BoardColumn {
  id: string;
  name: string;
  cards: BoardCard[];
}

export interface BoardData {
  columns?: BoardColumn[];
  can_finalize_sprint?: boolean;
}

export interface BoardStats {
  sprints_finalized?: number;
  cards_completed_total?: number;
  cards_completed_week?: number;
  hunt_minutes_total?: number;
  streak_days?: number;
}

export const TODO = 'To Do';
export const DOING = 'Doing';
export const DONE = 'Done';
/** The bulk bar always offers these, whatever else the service sends. */
export const BULK_TARGETS = [TODO, DOING, DONE] as const;
export const WIP_LIMIT = 3;

export const DIFFICULTIES = [1, 2, 3, 5, 8, 13, 21] as const;
const ENERGY_COST: Record<number, number> = { 1: 5, 2: 8, 3: 13, 5: 21, 8: 34, 13: 55, 21: 89 };
export const energyCost = (difficulty: number): number => ENERGY_COST[difficulty] ?? 0;

export type Urgency = 'overdue' | 'urgent' | 'soon' | 'future';
export const URGENCY_TONE: Record<Urgency, 'bad' | 'warning' | 'gold' | 'neutral'> = {
  overdue: 'bad',
  urgent: 'warning',
  soon: 'gold',
  future: 'neutral',
};

export function urgency(due: string, now: number): Urgency {
  const hours = (Date.parse(due) - now) / 3_600_000;
  if (hours < 0) return 'overdue';
  if (hours < 24) return 'urgent';
  if (hours < 72) return 'soon';
  return 'future';
}

/** 90 → "1h 30m", 120 → "2h", 45 → "45m". */
export function durationText(minutes: number): string {
  if (minutes < 60) return `${minutes}m`;
  const rest = minutes % 60;
  return `${Math.floor(minutes / 60)}h${rest ? ` ${rest}m` : ''}`;
}

export const isCompleted = (card: BoardCard) => card.list === DONE || card.due_complete === true;

export function isOverdue(card: BoardCard, now: number): boolean {
  return !!card.due && card.due_complete !== true && card.list !== DONE && Date.parse(card.due) < now;
}

export type SortOrder = 'padrao' | 'prazo' | 'dificuldade';
export const SORT_ORDERS: { value: SortOrder; label: string }[] = [
  { value: 'padrao', label: 'Padrão' },
  { value: 'prazo', label: 'Prazo' },
  { value: 'dificuldade', label: 'Dificuldade' },
];

export interface CardFilter {
  label: string | null;
  search: string;
  overdueOnly: boolean;
  sort: SortOrder;
  now: number;
}

const dueTime = (card: BoardCard) => (card.due ? Date.parse(card.due) : Number.POSITIVE_INFINITY);

/** One column's cards as shown: filtered, then sorted; ties keep the service's order. */
export function visibleCards(cards: readonly BoardCard[], filter: CardFilter): BoardCard[] {
  const search = filter.search.trim().toLowerCase();
  const shown = cards.filter(
    (card) =>
      (filter.label === null || (card.labels ?? []).some((label) => label.name === filter.label)) &&
      (search === '' || card.title.toLowerCase().includes(search)) &&
      (!filter.overdueOnly || isOverdue(card, filter.now)),
  );
  if (filter.sort === 'prazo') return shown.sort((a, b) => dueTime(a) - dueTime(b));
  if (filter.sort === 'dificuldade') return shown.sort((a, b) => (b.difficulty ?? 0) - (a.difficulty ?? 0));
  return shown;
}

export const allCards = (columns: readonly BoardColumn[]) => columns.flatMap((column) => column.cards);

/** Label chips: each name with how many cards carry it, most used first. */
export function labelCounts(cards: readonly BoardCard[]): { name: string; count: number }[] {
  const counts = new Map<string, number>();
  for (const card of cards) for (const label of card.labels ?? []) counts.set(label.name, (counts.get(label.name) ?? 0) + 1);
  return [...counts].map(([name, count]) => ({ name, count })).sort((a, b) => b.count - a.count);
}

export function columnSummary(cards: readonly BoardCard[]): { count: number; points: number } {
  return { count: cards.length, points: cards.reduce((sum, card) => sum + (card.difficulty ?? 0), 0) };
}

const two = (value: number) => String(value).padStart(2, '0');

/** "dd/mm hh:mm" in local time. */
export function dueBadgeText(due: string): string {
  const when = new Date(due);
  return `${two(when.getDate())}/${two(when.getMonth() + 1)} ${two(when.getHours())}:${two(when.getMinutes())}`;
}

const SAO_PAULO_DAY = new Intl.DateTimeFormat('en-CA', { timeZone: 'America/Sao_Paulo', year: 'numeric', month: '2-digit', day: '2-digit' });

/** The deadline's calendar day in São Paulo, as the editor's date field holds it; "" without one. */
export function saoPauloDate(due: string | null | undefined): string {
  if (!due) return '';
  const time = Date.parse(due);
  return Number.isNaN(time) ? '' : SAO_PAULO_DAY.format(time);
}

export const plural = (count: number, word: string) => `${count} ${word}${count > 1 ? 's' : ''}`;
