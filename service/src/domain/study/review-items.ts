import { randomUUID } from 'node:crypto';
import type { Db } from '../../store/database';
import { invalid, notFound, type ValidationIssue } from '../../http/http-error';
import { sql } from '../../store/statements';
import { localDay } from '../calendar';
import { ownedTrack } from './study-tracks';
import { cardColumns, newCardState, type CardState } from './review-scheduler';

export const REVIEW_KINDS = ['quiz', 'flashcard_fact', 'flashcard_relation'] as const;
export type ReviewKind = (typeof REVIEW_KINDS)[number];

export type QuizPayload = { prompt: string; options: string[]; answer_index: number; explanation?: string };
export type FlashcardPayload = { front: string; back: string; hint?: string };

/**
 * Something to remember. `origin` says where it came from ("lesson", "doubt", "paper", …); with an
 * `origin_key` the same thing saved twice (a double click, a retried request) stays one item.
 */
export type NewReviewItem = {
  track_id?: string | null;
  bloom?: string | null;
  origin: string;
  origin_key?: string | null;
} & ({ kind: 'quiz'; payload: QuizPayload } | { kind: 'flashcard_fact' | 'flashcard_relation'; payload: FlashcardPayload });

export type ReviewItemRow = CardState & {
  id: string;
  user_id: string;
  track_id: string | null;
  kind: string;
  bloom: string | null;
  payload: string;
  origin: string;
  origin_key: string | null;
  due_on: string;
  created_at: string;
};

const filled = (value: unknown) => typeof value === 'string' && value.trim().length > 0;

function payloadIssues(item: NewReviewItem): ValidationIssue[] {
  const issue = (field: string, msg: string): ValidationIssue => ({ loc: ['body', 'payload', field], msg: `${field}: ${msg}`, type: 'value_error' });
  if (item.kind === 'quiz') {
    const { prompt, options, answer_index: answer } = item.payload;
    const issues: ValidationIssue[] = [];
    if (!filled(prompt)) issues.push(issue('prompt', 'não pode ficar vazio.'));
    if (!Array.isArray(options) || options.length < 2 || !options.every(filled)) issues.push(issue('options', 'ao menos duas opções preenchidas.'));
    else if (!Number.isInteger(answer) || answer < 0 || answer >= options.length) issues.push(issue('answer_index', 'deve apontar uma das opções.'));
    return issues;
  }
  if (!(REVIEW_KINDS as readonly string[]).includes(item.kind)) return [{ loc: ['body', 'kind'], msg: 'kind: tipo desconhecido.', type: 'enum' }];
  return ['front', 'back'].filter((field) => !filled(item.payload[field as 'front' | 'back'])).map((field) => issue(field, 'não pode ficar vazio.'));
}

/** What the review screen shows: a quiz travels without its answer, which the service checks itself. */
export function reviewItemView(row: ReviewItemRow, withAnswer = false) {
  const payload = JSON.parse(row.payload) as Record<string, unknown>;
  if (row.kind === 'quiz' && !withAnswer) {
    delete payload.answer_index;
    delete payload.explanation;
  }
  return {
    id: row.id,
    kind: row.kind,
    track_id: row.track_id,
    bloom: row.bloom,
    lapses: row.lapses,
    reps: row.reps,
    due_on: row.due_on,
    origin: row.origin,
    payload,
  };
}
export type ReviewItemView = ReturnType<typeof reviewItemView>;

export function ownedReviewItem(db: Db, userId: string, id: string): ReviewItemRow {
  const row = sql(db, 'SELECT * FROM study_review_items WHERE id = ? AND user_id = ?').get(id, userId) as ReviewItemRow | undefined;
  if (!row) throw notFound('Item de revisão');
  return row;
}

/**
 * Adds an item to the user's spaced review, due today. Throws a 422 for an unusable payload and a 404 for a
 * track that is not the user's. Answers the stored item, and `created` false when the origin key was known.
 */
export function addReviewItem(db: Db, userId: string, item: NewReviewItem, now = new Date()): { item: ReviewItemView; created: boolean } {
  const issues = payloadIssues(item);
  if (issues.length > 0) throw invalid(issues);
  if (item.track_id) ownedTrack(db, userId, item.track_id);
  const originKey = item.origin_key ?? null;
  if (originKey !== null) {
    const known = sql(db, 'SELECT * FROM study_review_items WHERE user_id = ? AND origin = ? AND origin_key = ?').get(userId, item.origin, originKey) as
      | ReviewItemRow
      | undefined;
    if (known) return { item: reviewItemView(known), created: false };
  }
  const id = randomUUID();
  const card = newCardState(now);
  sql(
    db,
    `INSERT INTO study_review_items (id, user_id, track_id, kind, bloom, payload, origin, origin_key, due_on, due_at,
       stability, difficulty, scheduled_days, learning_steps, reps, lapses, state, last_review, created_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  ).run(
    id,
    userId,
    item.track_id ?? null,
    item.kind,
    item.bloom ?? null,
    JSON.stringify(item.payload),
    item.origin,
    originKey,
    localDay(now),
    ...cardColumns(card),
    now.toISOString(),
  );
  return { item: reviewItemView(ownedReviewItem(db, userId, id)), created: true };
}

const NOT_SUSPENDED = 'NOT EXISTS (SELECT 1 FROM study_review_suspensions s WHERE s.item_id = study_review_items.id)';

export const isSuspended = (db: Db, itemId: string): boolean =>
  sql(db, 'SELECT 1 FROM study_review_suspensions WHERE item_id = ?').get(itemId) !== undefined;

/** Takes an item out of the review for good, keeping it and its answers; suspending it again changes nothing. */
export function suspendReviewItem(db: Db, userId: string, itemId: string, now = new Date()): void {
  ownedReviewItem(db, userId, itemId);
  sql(db, 'INSERT OR IGNORE INTO study_review_suspensions (item_id, user_id, suspended_at) VALUES (?, ?, ?)').run(itemId, userId, now.toISOString());
}

/** Items due today or earlier and not suspended, the longest-waiting first. */
export function dueReviewItems(db: Db, userId: string, limit: number, today = localDay()): ReviewItemView[] {
  const rows = sql(
    db,
    `SELECT * FROM study_review_items WHERE user_id = ? AND due_on <= ? AND ${NOT_SUSPENDED} ORDER BY due_on, created_at, rowid LIMIT ?`,
  ).all(userId, today, limit) as ReviewItemRow[];
  return rows.map((row) => reviewItemView(row));
}

/** What the review keeps in memory; suspended items are no longer part of it. */
export function reviewCounts(db: Db, userId: string, today = localDay()): { total: number; due_today: number } {
  return sql(
    db,
    `SELECT COUNT(*) AS total, COALESCE(SUM(due_on <= ?), 0) AS due_today FROM study_review_items WHERE user_id = ? AND ${NOT_SUSPENDED}`,
  ).get(today, userId) as { total: number; due_today: number };
}
