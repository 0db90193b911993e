import { DONE, type BoardCard, type BoardColumn } from './board-model';

// Pure changes of the columns for the optimistic move, its rollback and the service's answer.

const without = (columns: readonly BoardColumn[], cardId: string) =>
  columns.map((column) => (column.cards.some((card) => card.id === cardId) ? { ...column, cards: column.cards.filter((card) => card.id !== cardId) } : column));

/** The card at the top of `target`, shown completed at once when the target is "Done". */
export function placeOnTop(columns: readonly BoardColumn[], card: BoardCard, target: string): BoardColumn[] {
  const moved = { ...card, list: target, due_complete: target === DONE };
  return without(columns, card.id).map((column) => (column.name === target ? { ...column, cards: [moved, ...column.cards] } : column));
}

/** The card exactly as it was, back at its former index in its former column. */
export function putBack(columns: readonly BoardColumn[], card: BoardCard, index: number): BoardColumn[] {
  return without(columns, card.id).map((column) => {
    if (column.name !== card.list) return column;
    const cards = [...column.cards];
    cards.splice(Math.min(index, cards.length), 0, card);
    return { ...column, cards };
  });
}

export function replaceCard(columns: readonly BoardColumn[], card: BoardCard): BoardColumn[] {
  return columns.map((column) =>
    column.cards.some((entry) => entry.id === card.id)
      ? { ...column, cards: column.cards.map((entry) => (entry.id === card.id ? card : entry)) }
      : column,
  );
}

export const removeCard = without;

export function addOnTop(columns: readonly BoardColumn[], card: BoardCard): BoardColumn[] {
  return columns.map((column) => (column.name === card.list ? { ...column, cards: [card, ...column.cards] } : column));
}

/** The column `step` places away from `list` in the board's order, or null past either end. */
export function neighbourColumn(columns: readonly BoardColumn[], list: string, step: 1 | -1): string | null {
  const index = columns.findIndex((column) => column.name === list);
  if (index < 0) return null;
  return columns[index + step]?.name ?? null;
}

export function indexInColumn(columns: readonly BoardColumn[], card: BoardCard): number {
  const column = columns.find((entry) => entry.name === card.list);
  const index = column?.cards.findIndex((entry) => entry.id === card.id) ?? -1;
  return Math.max(0, index);
}
