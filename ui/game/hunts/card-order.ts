import { cardDifficulty } from './card-name';

export interface ActiveCard {
  id: string;
  name: string;
  list_name?: string;
  due?: string | null;
  minutes_logged?: number;
  labels?: string[];
  desc?: string;
}

export type CardSortId = 'default' | 'deadline' | 'difficulty_desc' | 'difficulty_asc' | 'invested_desc';

export const CARD_SORTS: { id: CardSortId; label: string }[] = [
  { id: 'default', label: 'Padrão (Doing → To Do)' },
  { id: 'deadline', label: 'Prazo (mais próximo)' },
  { id: 'difficulty_desc', label: 'Dificuldade (maior)' },
  { id: 'difficulty_asc', label: 'Dificuldade (menor)' },
  { id: 'invested_desc', label: 'Tempo investido (maior)' },
];

export const CARD_SORT_KEY = 'cacada_sort_v1';

export function parseCardSort(value: string | null): CardSortId {
  return CARD_SORTS.some((sort) => sort.id === value) ? (value as CardSortId) : 'default';
}

export interface ListedCard {
  card: ActiveCard;
  doing: boolean;
}

function dueTime(card: ActiveCard): number {
  const time = card.due ? Date.parse(card.due) : NaN;
  return Number.isNaN(time) ? Infinity : time;
}

const ORDERS: Record<CardSortId, (a: ActiveCard, b: ActiveCard) => number> = {
  default: () => 0,
  deadline: (a, b) => {
    const [x, y] = [dueTime(a), dueTime(b)];
    return x === y ? 0 : x < y ? -1 : 1;
  },
  difficulty_desc: (a, b) => (cardDifficulty(b.name) ?? 0) - (cardDifficulty(a.name) ?? 0),
  difficulty_asc: (a, b) => (cardDifficulty(a.name) ?? 0) - (cardDifficulty(b.name) ?? 0),
  invested_desc: (a, b) => (b.minutes_logged ?? 0) - (a.minutes_logged ?? 0),
};

/** "doing" before "to_do", each in the received order, then sorted stably by the chosen order. */
export function orderCards(lists: { to_do?: unknown; doing?: unknown }, sort: CardSortId): ListedCard[] {
  const asCards = (value: unknown): ActiveCard[] => (Array.isArray(value) ? (value as ActiveCard[]) : []);
  const listed = [
    ...asCards(lists.doing).map((card) => ({ card, doing: true })),
    ...asCards(lists.to_do).map((card) => ({ card, doing: false })),
  ];
  const order = ORDERS[sort];
  // Array.prototype.sort is stable, so ties keep doing-first and the received order.
  return listed.sort((a, b) => order(a.card, b.card));
}
