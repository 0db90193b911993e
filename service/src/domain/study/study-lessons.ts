import { randomUUID } from 'node:crypto';
import type { Db } from '../../store/database';
import { notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { ownedTrack } from './study-tracks';
import type { WrittenLesson } from './lesson-writer';

export type LessonRow = {
  user_id: string;
  id: string;
  track_id: string;
  title: string;
  level: number;
  level_after: number | null;
  lesson_date: string;
  content_md: string;
  figuras: string;
  questions: string;
  answers: string | null;
  answered_at: string | null;
  score_correct: number | null;
  score_total: number | null;
  outcome: string | null;
  study_seconds: number | null;
};

/** Until a lesson is answered its questions travel without their answers. */
export function lessonView(row: LessonRow) {
  const answered = row.answered_at !== null;
  const questions = (JSON.parse(row.questions) as Record<string, unknown>[]).map((question) => {
    if (answered) return question;
    const { answer_index: _answer, explanation: _explanation, ...open } = question;
    return open;
  });
  return {
    id: row.id,
    track_id: row.track_id,
    title: row.title,
    level: row.level,
    level_after: row.level_after,
    lesson_date: row.lesson_date,
    content_md: row.content_md,
    figuras: JSON.parse(row.figuras) as unknown[],
    questions,
    answers: row.answers === null ? null : (JSON.parse(row.answers) as number[]),
    answered_at: row.answered_at,
    score_correct: row.score_correct,
    score_total: row.score_total,
    outcome: row.outcome,
    study_seconds: row.study_seconds,
  };
}

/** The user's lesson; another user's lesson is as absent as one that never existed. */
export function ownedLesson(db: Db, userId: string, lessonId: string): LessonRow {
  const row = sql(db, 'SELECT * FROM study_lessons WHERE id = ? AND user_id = ?').get(lessonId, userId) as LessonRow | undefined;
  if (!row) throw notFound('Lição');
  return row;
}

/** The oldest lesson not answered yet: lessons are studied in the order they were written. */
export function pendingLesson(db: Db, userId: string, trackId: string) {
  ownedTrack(db, userId, trackId);
  const row = sql(db, 'SELECT * FROM study_lessons WHERE track_id = ? AND answered_at IS NULL ORDER BY lesson_date, created_at LIMIT 1').get(
    trackId,
  ) as LessonRow | undefined;
  return row ? lessonView(row) : null;
}

export function recentLessons(db: Db, userId: string, trackId: string, limit: number) {
  ownedTrack(db, userId, trackId);
  const rows = sql(db, 'SELECT * FROM study_lessons WHERE track_id = ? ORDER BY lesson_date DESC, created_at DESC LIMIT ?').all(
    trackId,
    limit,
  ) as LessonRow[];
  return rows.map(lessonView);
}

export type StoredLesson = WrittenLesson & {
  level: number;
  lesson_date: string;
  answered?: { answers: number[]; score_correct: number; level_after: number; outcome: string; study_seconds: number; answered_at: string };
};

/** Stores a written lesson and counts it on its track. */
export function insertLesson(db: Db, userId: string, trackId: string, lesson: StoredLesson, createdAt = new Date().toISOString()): string {
  const id = randomUUID();
  const answered = lesson.answered;
  sql(
    db,
    `INSERT INTO study_lessons (id, track_id, user_id, title, level, level_after, lesson_date, content_md, figuras, questions,
       answers, answered_at, score_correct, score_total, outcome, study_seconds, created_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  ).run(
    id,
    trackId,
    userId,
    lesson.title,
    lesson.level,
    answered?.level_after ?? null,
    lesson.lesson_date,
    lesson.content_md,
    JSON.stringify(lesson.figuras),
    JSON.stringify(lesson.questions),
    answered ? JSON.stringify(answered.answers) : null,
    answered?.answered_at ?? null,
    answered?.score_correct ?? null,
    answered ? lesson.questions.length : null,
    answered?.outcome ?? null,
    answered?.study_seconds ?? null,
    createdAt,
  );
  sql(db, 'UPDATE study_tracks SET lessons_generated = lessons_generated + 1 WHERE id = ?').run(trackId);
  return id;
}
