import { randomUUID } from 'node:crypto';
import type { ServiceContext } from '../../service-context';
import type { Db } from '../../store/database';
import { notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { ownedTrack, publishStudy } from '../study/study-tracks';
import { addDoubtReviewItem } from './doubt-review';

export type DoubtRow = {
  id: string;
  user_id: string;
  track_id: string;
  lesson_id: string | null;
  job_id: string | null;
  excerpt: string;
  question: string;
  answer: string;
  review_item_id: string | null;
  created_at: string;
};

export function doubtView(row: DoubtRow) {
  return {
    id: row.id,
    track_id: row.track_id,
    lesson_id: row.lesson_id,
    job_id: row.job_id,
    excerpt: row.excerpt,
    question: row.question,
    answer: row.answer,
    review_item_id: row.review_item_id,
    created_at: row.created_at,
  };
}

type NewDoubt = { userId: string; trackId: string; lessonId: string | null; jobId: string; excerpt: string; question: string; answer: string };

export function insertDoubt(db: Db, doubt: NewDoubt): DoubtRow {
  const id = randomUUID();
  sql(
    db,
    `INSERT INTO study_doubts (id, user_id, track_id, lesson_id, job_id, excerpt, question, answer, created_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  ).run(id, doubt.userId, doubt.trackId, doubt.lessonId, doubt.jobId, doubt.excerpt, doubt.question, doubt.answer, new Date().toISOString());
  return sql(db, 'SELECT * FROM study_doubts WHERE id = ?').get(id) as DoubtRow;
}

export function listDoubts(db: Db, userId: string, filter: { limit: number; trackId?: string; lessonId?: string }) {
  if (filter.trackId) ownedTrack(db, userId, filter.trackId);
  const rows = sql(
    db,
    `SELECT * FROM study_doubts WHERE user_id = ? AND (? IS NULL OR track_id = ?) AND (? IS NULL OR lesson_id = ?)
     ORDER BY created_at DESC, rowid DESC LIMIT ?`,
  ).all(userId, filter.trackId ?? null, filter.trackId ?? null, filter.lessonId ?? null, filter.lessonId ?? null, filter.limit) as DoubtRow[];
  return rows.map(doubtView);
}

/** Turns a doubt into a spaced-review item once; saving it again answers the same item. */
export function doubtToReviewItem(ctx: ServiceContext, userId: string, doubtId: string) {
  const doubt = sql(ctx.db, 'SELECT * FROM study_doubts WHERE id = ? AND user_id = ?').get(doubtId, userId) as DoubtRow | undefined;
  if (!doubt) throw notFound('Dúvida');
  if (doubt.review_item_id) return { item_id: doubt.review_item_id };
  const itemId = ctx.db.transaction(() => {
    const id = addDoubtReviewItem(ctx.db, userId, doubt);
    sql(ctx.db, 'UPDATE study_doubts SET review_item_id = ? WHERE id = ?').run(id, doubtId);
    return id;
  })();
  publishStudy(ctx, userId, 'REVIEW_ITEM_ADDED', { doubt_id: doubtId, item_id: itemId, track_id: doubt.track_id });
  return { item_id: itemId };
}
