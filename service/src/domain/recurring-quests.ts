import { randomUUID } from 'node:crypto';
import type { Db } from '../store/database';
import type { Suggestion } from './recurring-planner';
import { localDay, shiftDay } from './calendar';
import { notFound } from '../http/http-error';
import { sql } from '../store/statements';

export const RECURRING_STATUSES = ['ACTIVE', 'COMPLETED', 'PAUSED', 'EXPIRED', 'CANCELLED', 'ABANDONED'] as const;
export const RECURRENCES = ['DAILY', 'WEEKDAY', 'WEEKLY', 'BIWEEKLY', 'CUSTOM'] as const;

type Row = {
  id: string;
  wish_id: string | null;
  title: string;
  description: string;
  status: string;
  recurrence: string;
  custom_days: string;
  objective_per_day: string;
  card_difficulty: number;
  card_name_template: string;
  card_labels: string;
  reward_exp_per_day: number;
  start_date: string;
  end_date: string;
  progress_current: number;
  progress_total: number;
};

const COLUMNS = `id, wish_id, title, description, status, recurrence, custom_days, objective_per_day, card_difficulty,
  card_name_template, card_labels, reward_exp_per_day, start_date, end_date, progress_current, progress_total`;

const view = (row: Row) => ({ ...row, custom_days: JSON.parse(row.custom_days) as (string | number)[] });
export type RecurringQuest = ReturnType<typeof view>;

export type NewRecurring = Pick<Suggestion, 'title' | 'description' | 'recurrence' | 'objective_per_day' | 'card_difficulty'> & {
  card_name_template?: string;
  card_labels?: string;
  duration_days: number;
  reward_exp_per_day?: number;
  custom_days?: (string | number)[];
};

/** A new quest starts today and runs for its duration, counted in days. */
export function insertRecurring(
  db: Db,
  userId: string,
  input: NewRecurring,
  extra: { wishId?: string; status?: string; startDate?: string; progress?: number } = {},
): RecurringQuest {
  const id = randomUUID();
  const start = extra.startDate ?? localDay();
  sql(
    db,
    `INSERT INTO recurring_quests (id, user_id, wish_id, title, description, status, recurrence, custom_days, objective_per_day,
       card_difficulty, card_name_template, card_labels, reward_exp_per_day, start_date, end_date, progress_current,
       progress_total, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  ).run(
    id,
    userId,
    extra.wishId ?? null,
    input.title,
    input.description,
    extra.status ?? 'ACTIVE',
    input.recurrence,
    JSON.stringify(input.custom_days ?? []),
    input.objective_per_day,
    input.card_difficulty,
    input.card_name_template || input.title,
    input.card_labels ?? '',
    input.reward_exp_per_day ?? input.card_difficulty * 10,
    start,
    shiftDay(start, input.duration_days - 1),
    extra.progress ?? 0,
    input.duration_days,
    new Date().toISOString(),
  );
  return findRecurring(db, userId, id);
}

export function findRecurring(db: Db, userId: string, id: string): RecurringQuest {
  const row = sql(db, `SELECT ${COLUMNS} FROM recurring_quests WHERE id = ? AND user_id = ?`).get(id, userId) as Row | undefined;
  if (!row) throw notFound('Meta recorrente');
  return view(row);
}

export function listRecurring(db: Db, userId: string, filter: { status?: string; wishId?: string } = {}): RecurringQuest[] {
  const rows = sql(
    db,
    `SELECT ${COLUMNS} FROM recurring_quests WHERE user_id = ?
       AND (? IS NULL OR status = ?) AND (? IS NULL OR wish_id = ?) ORDER BY created_at, rowid`,
  ).all(userId, filter.status ?? null, filter.status ?? null, filter.wishId ?? null, filter.wishId ?? null) as Row[];
  return rows.map(view);
}

export function setRecurringStatus(db: Db, userId: string, id: string, status: string): RecurringQuest {
  findRecurring(db, userId, id);
  sql(db, 'UPDATE recurring_quests SET status = ? WHERE id = ? AND user_id = ?').run(status, id, userId);
  return findRecurring(db, userId, id);
}

export function deleteRecurring(db: Db, userId: string, id: string): RecurringQuest {
  const quest = findRecurring(db, userId, id);
  sql(db, 'DELETE FROM recurring_quests WHERE id = ? AND user_id = ?').run(id, userId);
  return quest;
}
