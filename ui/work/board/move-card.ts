import { errorMessage } from '../../foundation/errors/error-message';
import type { BoardCard, BoardColumn } from './board-model';
import { indexInColumn, placeOnTop, putBack, replaceCard } from './board-moves';

export type MoveSource = 'drag_drop' | 'keyboard' | 'manual';

/** What a move needs from the page: the columns, the in-flight set, the service and the feedback. */
export interface MovePorts {
  columns(): readonly BoardColumn[];
  setColumns(change: (columns: readonly BoardColumn[]) => BoardColumn[]): void;
  isMoving(cardId: string): boolean;
  setMoving(cardId: string, moving: boolean): void;
  send(cardId: string, target: string, source: MoveSource): Promise<unknown>;
  toast(text: string): void;
  alert(text: string): Promise<unknown>;
  reload(): void;
}

const isCard = (value: unknown): value is BoardCard =>
  typeof value === 'object' && value !== null && typeof (value as { id?: unknown }).id === 'string' && (value as { id: string }).id !== '';

/**
 * Moves a card at once on screen, then tells the service; a refusal puts the card back where
 * it stood. Answers whether the move was sent.
 */
export async function moveCard(ports: MovePorts, card: BoardCard | null | undefined, target: string, source: MoveSource): Promise<boolean> {
  if (!card || target === card.list || ports.isMoving(card.id)) return false;
  if (!ports.columns().some((column) => column.name === target)) return false;
  ports.setMoving(card.id, true);
  const index = indexInColumn(ports.columns(), card);
  ports.setColumns((columns) => placeOnTop(columns, card, target));
  try {
    const answer = await ports.send(card.id, target, source);
    if (isCard(answer)) ports.setColumns((columns) => replaceCard(columns, answer));
    ports.toast(`“${card.title}” movida para ${target}.`);
  } catch (error) {
    ports.setColumns((columns) => putBack(columns, card, index));
    void ports.alert(`Falha ao mover tarefa: ${errorMessage(error)}`);
  } finally {
    ports.setMoving(card.id, false);
    ports.reload();
  }
  return true;
}
