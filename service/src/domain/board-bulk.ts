import type { ServiceContext } from '../service-context';
import { HttpError } from '../http/http-error';
import { archiveCard, findCard, moveCard, updateCard } from './board-cards';
import { attachLabel, detachLabelRow } from './board-labels';
import { findLabelByName } from './label-store';

export type BulkAction =
  | { move_to: string }
  | { add_label: string }
  | { remove_label: string }
  | { due: string }
  | { clear_due: true }
  | { archive: true };

export const BULK_FIELDS = ['move_to', 'add_label', 'remove_label', 'due', 'clear_due', 'archive'] as const;

function applyToCard(ctx: ServiceContext, userId: string, cardId: string, action: BulkAction): void {
  if ('move_to' in action) {
    if (findCard(ctx.db, userId, cardId).list !== action.move_to) moveCard(ctx, userId, cardId, action.move_to, 'top');
  } else if ('add_label' in action) {
    attachLabel(ctx, userId, cardId, action.add_label);
  } else if ('remove_label' in action) {
    const card = findCard(ctx.db, userId, cardId);
    const label = findLabelByName(ctx.db, userId, action.remove_label);
    if (!label) throw new HttpError(404, 'Etiqueta não encontrada.');
    if (detachLabelRow(ctx.db, card.id, label.id)) {
      ctx.hub.publish(userId, { event_type: 'LABEL', event: 'DETACHED', metadata: { label_id: label.id, name: label.name, card_id: card.id } });
    }
  } else if ('due' in action) {
    updateCard(ctx, userId, cardId, { due: action.due });
  } else if ('clear_due' in action) {
    updateCard(ctx, userId, cardId, { clear_due: true });
  } else {
    archiveCard(ctx, userId, cardId);
  }
}

/** Applies one action to each card on its own: a card that fails is reported and the others go on. */
export function bulkCards(ctx: ServiceContext, userId: string, cardIds: string[], action: BulkAction) {
  const done: string[] = [];
  const failed: { id: string; reason: string }[] = [];
  for (const id of new Set(cardIds)) {
    try {
      applyToCard(ctx, userId, id, action);
      done.push(id);
    } catch (error) {
      if (!(error instanceof HttpError)) throw error;
      failed.push({ id, reason: error.message });
    }
  }
  return { done, failed };
}
