import { randomBytes } from 'node:crypto';
import type { Db } from '../store/database';
import type { ServiceContext } from '../service-context';
import { HttpError, notFound } from '../http/http-error';
import { sql } from '../store/statements';
import { findCard } from './board-cards';
import { findLabelByName, type LabelView } from './label-store';

const publishLabel = (ctx: ServiceContext, userId: string, event: string, metadata: Record<string, unknown>) =>
  ctx.hub.publish(userId, { event_type: 'LABEL', event, metadata });

function insertLabel(db: Db, userId: string, name: string, color: string | null): LabelView {
  const label = { id: randomBytes(8).toString('hex'), name: name.trim(), color };
  sql(db, 'INSERT INTO board_labels (id, user_id, name, color, created_at) VALUES (?, ?, ?, ?, ?)').run(
    label.id,
    userId,
    label.name,
    color,
    new Date().toISOString(),
  );
  return label;
}

/** A new board label; a name that matches an existing one (case and accents aside) is refused. */
export function createLabel(ctx: ServiceContext, userId: string, name: string, color: string | null): LabelView {
  const existing = findLabelByName(ctx.db, userId, name);
  if (existing) throw new HttpError(409, { message: 'Já existe uma etiqueta com esse nome.', label_id: existing.id });
  const label = insertLabel(ctx.db, userId, name, color);
  publishLabel(ctx, userId, 'CREATED', { label_id: label.id, name: label.name });
  return label;
}

/** Puts the label of that name on the card, creating the label when the board has none like it. */
export function attachLabelByName(db: Db, userId: string, cardId: string, name: string) {
  const card = findCard(db, userId, cardId);
  const found = findLabelByName(db, userId, name);
  const label = found ?? insertLabel(db, userId, name, null);
  const attached = sql(db, 'INSERT OR IGNORE INTO card_labels (card_id, label_id) VALUES (?, ?)').run(card.id, label.id).changes > 0;
  return { card, label, created: !found, attached };
}

export function attachLabel(ctx: ServiceContext, userId: string, cardId: string, name: string) {
  const result = ctx.db.transaction(() => attachLabelByName(ctx.db, userId, cardId, name))();
  if (result.created) publishLabel(ctx, userId, 'CREATED', { label_id: result.label.id, name: result.label.name });
  if (result.attached) publishLabel(ctx, userId, 'ATTACHED', { label_id: result.label.id, name: result.label.name, card_id: result.card.id });
  return { label_id: result.label.id, label: result.label };
}

/** Takes a label off a card; false when the card did not carry it. */
export function detachLabelRow(db: Db, cardId: string, labelId: string): boolean {
  return sql(db, 'DELETE FROM card_labels WHERE card_id = ? AND label_id = ?').run(cardId, labelId).changes > 0;
}

export function detachLabel(ctx: ServiceContext, userId: string, cardId: string, labelId: string): void {
  const card = findCard(ctx.db, userId, cardId);
  const owned = sql(ctx.db, 'SELECT name FROM board_labels WHERE id = ? AND user_id = ?').get(labelId, userId) as { name: string } | undefined;
  if (!owned || !detachLabelRow(ctx.db, card.id, labelId)) throw notFound('Etiqueta no cartão');
  publishLabel(ctx, userId, 'DETACHED', { label_id: labelId, name: owned.name, card_id: card.id });
}
