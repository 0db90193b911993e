import type { CardRow } from '../board-cards';

const HOUR_MS = 3_600_000;
// Deadlines are read in São Paulo time, as the board shows them.
const SAO_PAULO_OFFSET_MS = -3 * HOUR_MS;

const localIso = (at: number) => new Date(at + SAO_PAULO_OFFSET_MS).toISOString().slice(0, 16);

/** The deadline part of a card line: "— vence 2026-03-10T23:59 (em 50h)" or "— venceu … (3h atrás)". */
function deadlineText(due: string | null, now: number): string {
  if (!due) return '';
  const at = Date.parse(due);
  if (Number.isNaN(at)) return '';
  const hours = Math.round((Math.abs(at - now) / HOUR_MS) * 10) / 10;
  return at < now ? ` — venceu ${localIso(at)} (${hours}h atrás)` : ` — vence ${localIso(at)} (em ${hours}h)`;
}

/** One card as the rich reply renderer reads card lines. */
export function cardLine(card: Pick<CardRow, 'id' | 'title' | 'difficulty' | 'list' | 'due'>, now: number): string {
  return `- (${card.difficulty ?? 1}) ${card.title} [${card.list}]${deadlineText(card.due, now)} (ID: ${card.id.slice(0, 8)})`;
}

/** A heading and its card lines; an empty group reads as one plain line. */
export function cardGroup(mark: string, title: string, cards: CardRow[], now: number): string {
  if (cards.length === 0) return `${mark} **${title}** (0): nenhuma tarefa.`;
  return [`${mark} **${title}** (${cards.length}):`, ...cards.map((card) => cardLine(card, now))].join('\n');
}

export const isOverdue = (card: CardRow, now: number) => card.list !== 'Done' && card.due !== null && Date.parse(card.due) < now;
