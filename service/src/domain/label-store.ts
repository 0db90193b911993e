import type { Db } from '../store/database';
import { sql } from '../store/statements';

export type LabelView = { id: string; name: string; color: string | null };

/** Label names match without regard to case, accents or the spaces around them. */
export const normalLabelName = (name: string) =>
  name.trim().normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLocaleLowerCase('pt-BR');

export function listLabels(db: Db, userId: string): LabelView[] {
  const rows = sql(db, 'SELECT id, name, color FROM board_labels WHERE user_id = ?').all(userId) as LabelView[];
  return rows.sort((a, b) => a.name.localeCompare(b.name, 'pt-BR'));
}

/** Every open card's labels in one read, by card id. */
export function labelsByCard(db: Db, userId: string): Map<string, LabelView[]> {
  const rows = sql(
    db,
    `SELECT cl.card_id, l.id, l.name, l.color FROM card_labels cl JOIN board_labels l ON l.id = cl.label_id
     WHERE l.user_id = ? ORDER BY l.name`,
  ).all(userId) as (LabelView & { card_id: string })[];
  const byCard = new Map<string, LabelView[]>();
  for (const { card_id, ...label } of rows) {
    const list = byCard.get(card_id);
    if (list) list.push(label);
    else byCard.set(card_id, [label]);
  }
  return byCard;
}

export function labelsOfCard(db: Db, cardId: string): LabelView[] {
  return sql(
    db,
    'SELECT l.id, l.name, l.color FROM card_labels cl JOIN board_labels l ON l.id = cl.label_id WHERE cl.card_id = ? ORDER BY l.name',
  ).all(cardId) as LabelView[];
}

export function findLabelByName(db: Db, userId: string, name: string): LabelView | undefined {
  const wanted = normalLabelName(name);
  const labels = sql(db, 'SELECT id, name, color FROM board_labels WHERE user_id = ?').all(userId) as LabelView[];
  return labels.find((label) => label.name === name.trim()) ?? labels.find((label) => normalLabelName(label.name) === wanted);
}
