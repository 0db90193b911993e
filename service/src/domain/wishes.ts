import { randomUUID } from 'node:crypto';
import type { Db } from '../store/database';
import { insertRecurring, listRecurring, type RecurringQuest } from './recurring-quests';
import { suggestRecurring } from './recurring-planner';
import { notFound } from '../http/http-error';
import { sql } from '../store/statements';

export const WISH_STATUSES = ['ACTIVE', 'PAUSED', 'COMPLETED', 'ABANDONED'] as const;

type Wish = { id: string; title: string; description: string; plan_summary: string; status: string; created_at: string };

const COLUMNS = 'id, title, description, plan_summary, status, created_at';
const PLAN_DAYS = 30;

// The stand-in for the backend's research: the plan is the planner's first two suggestions for the wish.
export function planWish(db: Db, userId: string, title: string, description: string): { wish: Wish; quests: RecurringQuest[] } {
  const suggestions = suggestRecurring(title, description, PLAN_DAYS).slice(0, 2);
  const summary =
    `Plano de ${PLAN_DAYS} dias para "${title}": ` +
    suggestions.map((suggestion) => suggestion.objective_per_day.toLowerCase()).join('; ') +
    '. Pequenos passos todo dia, revistos no fim da janela.';
  const id = randomUUID();
  return db.transaction(() => {
    sql(db, `INSERT INTO wishes (id, user_id, title, description, plan_summary, status, created_at) VALUES (?, ?, ?, ?, ?, 'ACTIVE', ?)`)
      .run(id, userId, title, description, summary, new Date().toISOString());
    const quests = suggestions.map((suggestion) => insertRecurring(db, userId, suggestion, { wishId: id }));
    return { wish: findWish(db, userId, id), quests };
  })();
}

export function findWish(db: Db, userId: string, id: string): Wish {
  const row = sql(db, `SELECT ${COLUMNS} FROM wishes WHERE id = ? AND user_id = ?`).get(id, userId) as Wish | undefined;
  if (!row) throw notFound('Desejo');
  return row;
}

export function listWishes(db: Db, userId: string, status?: string): Wish[] {
  return sql(db, `SELECT ${COLUMNS} FROM wishes WHERE user_id = ? AND (? IS NULL OR status = ?) ORDER BY created_at, rowid`)
    .all(userId, status ?? null, status ?? null) as Wish[];
}

export const wishQuests = (db: Db, userId: string, id: string) => {
  findWish(db, userId, id);
  return listRecurring(db, userId, { wishId: id });
};

// A wish's quests follow it: pausing it pauses them, resuming resumes them, ending it ends them.
const QUEST_FOLLOWS: Record<string, { from: string; to: string }> = {
  PAUSED: { from: 'ACTIVE', to: 'PAUSED' },
  ACTIVE: { from: 'PAUSED', to: 'ACTIVE' },
  COMPLETED: { from: 'ACTIVE', to: 'COMPLETED' },
  ABANDONED: { from: 'ACTIVE', to: 'ABANDONED' },
};

export function setWishStatus(db: Db, userId: string, id: string, status: string): Wish {
  findWish(db, userId, id);
  db.transaction(() => {
    sql(db, 'UPDATE wishes SET status = ? WHERE id = ? AND user_id = ?').run(status, id, userId);
    const follow = QUEST_FOLLOWS[status];
    if (follow) {
      sql(db, 'UPDATE recurring_quests SET status = ? WHERE user_id = ? AND wish_id = ? AND status = ?').run(follow.to, userId, id, follow.from);
    }
  })();
  return findWish(db, userId, id);
}

/** Deletes the wish and cancels the quests that were there for it. */
export function deleteWish(db: Db, userId: string, id: string): { wish: Wish; cancelled: number } {
  const wish = findWish(db, userId, id);
  const cancelled = db.transaction(() => {
    const changes = sql(
      db,
      `UPDATE recurring_quests SET status = 'CANCELLED', wish_id = NULL WHERE user_id = ? AND wish_id = ? AND status IN ('ACTIVE', 'PAUSED')`,
    ).run(userId, id).changes;
    sql(db, 'UPDATE recurring_quests SET wish_id = NULL WHERE user_id = ? AND wish_id = ?').run(userId, id);
    sql(db, 'DELETE FROM wishes WHERE id = ? AND user_id = ?').run(id, userId);
    return changes;
  })();
  return { wish, cancelled };
}
