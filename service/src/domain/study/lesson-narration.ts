import { randomUUID } from 'node:crypto';
import type { ServiceContext } from '../../service-context';
import type { Db } from '../../store/database';
import { notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { speakToWav } from '../../media/speech-wav';
import { afterStep } from './study-jobs';
import { ownedLesson } from './study-lessons';
import { narrationScript, type Chapter } from './narration-script';

export const NARRATION_SCHEMA = `
CREATE TABLE IF NOT EXISTS study_narrations (
  id TEXT PRIMARY KEY,
  lesson_id TEXT NOT NULL REFERENCES study_lessons(id),
  user_id TEXT NOT NULL REFERENCES users(id),
  status TEXT NOT NULL,
  chapters TEXT NOT NULL DEFAULT '[]',
  completed_parts INTEGER NOT NULL DEFAULT 0,
  total_parts INTEGER NOT NULL DEFAULT 0,
  error_message TEXT,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS study_narrations_by_lesson ON study_narrations(lesson_id, created_at);
CREATE TABLE IF NOT EXISTS study_narration_parts (
  narration_id TEXT NOT NULL REFERENCES study_narrations(id) ON DELETE CASCADE,
  part INTEGER NOT NULL,
  wav BLOB NOT NULL,
  PRIMARY KEY (narration_id, part)
);
`;

/** QUEUED, SCRIPTING and SYNTHESIZING are work in progress; a new preparation only starts after ERROR. */
const IN_PROGRESS = ['QUEUED', 'SCRIPTING', 'SYNTHESIZING'];

type NarrationRow = {
  id: string;
  lesson_id: string;
  user_id: string;
  status: string;
  chapters: string;
  completed_parts: number;
  total_parts: number;
  error_message: string | null;
};

const EMPTY = { status: null, enabled: true, operation_id: null, chapters: [], completed_parts: 0, total_parts: 0, error: null };

function narrationView(row: NarrationRow | undefined) {
  if (!row) return EMPTY;
  return {
    status: row.status,
    enabled: true,
    operation_id: row.id,
    chapters: JSON.parse(row.chapters) as Chapter[],
    completed_parts: row.completed_parts,
    total_parts: row.total_parts,
    error: row.error_message ? { message: row.error_message } : null,
  };
}

const latestRow = (db: Db, lessonId: string) =>
  sql(db, 'SELECT * FROM study_narrations WHERE lesson_id = ? ORDER BY created_at DESC, rowid DESC LIMIT 1').get(lessonId) as NarrationRow | undefined;
const readRow = (db: Db, id: string) => sql(db, 'SELECT * FROM study_narrations WHERE id = ?').get(id) as NarrationRow | undefined;

export function getNarration(db: Db, userId: string, lessonId: string) {
  ownedLesson(db, userId, lessonId);
  return narrationView(latestRow(db, lessonId));
}

/** Starts preparing the spoken lesson, or answers the preparation under way or done. */
export function prepareNarration(ctx: ServiceContext, userId: string, lessonId: string) {
  ownedLesson(ctx.db, userId, lessonId);
  const latest = latestRow(ctx.db, lessonId);
  if (latest && latest.status !== 'ERROR') return narrationView(latest);
  const id = randomUUID();
  ctx.db.transaction(() => {
    // Only the newest preparation of a lesson is kept, with its audio.
    sql(ctx.db, 'DELETE FROM study_narrations WHERE lesson_id = ?').run(lessonId);
    sql(ctx.db, "INSERT INTO study_narrations (id, lesson_id, user_id, status, created_at) VALUES (?, ?, ?, 'QUEUED', ?)").run(
      id,
      lessonId,
      userId,
      new Date().toISOString(),
    );
  })();
  afterStep(ctx, () => advance(ctx, id));
  return narrationView(readRow(ctx.db, id));
}

/** One state per step: the script is written, then each part is spoken, then the narration is READY. */
async function advance(ctx: ServiceContext, id: string): Promise<void> {
  const row = readRow(ctx.db, id);
  if (!row || !IN_PROGRESS.includes(row.status)) return;
  try {
    if (row.status === 'QUEUED') {
      sql(ctx.db, "UPDATE study_narrations SET status = 'SCRIPTING' WHERE id = ?").run(id);
    } else if (row.status === 'SCRIPTING') {
      const lesson = ownedLesson(ctx.db, row.user_id, row.lesson_id);
      const chapters = narrationScript({ title: lesson.title, content_md: lesson.content_md, questions: JSON.parse(lesson.questions) as unknown[] });
      sql(ctx.db, "UPDATE study_narrations SET status = 'SYNTHESIZING', chapters = ?, total_parts = ? WHERE id = ?").run(
        JSON.stringify(chapters),
        chapters.length,
        id,
      );
    } else {
      const chapters = JSON.parse(row.chapters) as Chapter[];
      const part = row.completed_parts;
      const wav = await speakToWav(`${chapters[part].title}. ${chapters[part].text}`);
      // The lesson (and with it this narration) may have gone while the voice was speaking.
      if (!ctx.db.open || readRow(ctx.db, id)?.status !== 'SYNTHESIZING') return;
      ctx.db.transaction(() => {
        sql(ctx.db, 'INSERT OR REPLACE INTO study_narration_parts (narration_id, part, wav) VALUES (?, ?, ?)').run(id, part, wav);
        sql(ctx.db, 'UPDATE study_narrations SET completed_parts = ?, status = ? WHERE id = ?').run(
          part + 1,
          part + 1 >= chapters.length ? 'READY' : 'SYNTHESIZING',
          id,
        );
      })();
    }
  } catch (error) {
    console.error('narration step failed:', error);
    if (ctx.db.open) sql(ctx.db, "UPDATE study_narrations SET status = 'ERROR', error_message = ? WHERE id = ?").run('Não foi possível preparar o áudio desta aula.', id);
    return;
  }
  if (IN_PROGRESS.includes(readRow(ctx.db, id)?.status ?? '')) afterStep(ctx, () => advance(ctx, id));
}

export function narrationAudio(db: Db, userId: string, lessonId: string, narrationId: string, part: number): Buffer {
  ownedLesson(db, userId, lessonId);
  const row = sql(
    db,
    `SELECT p.wav FROM study_narration_parts p JOIN study_narrations n ON n.id = p.narration_id
     WHERE n.id = ? AND n.lesson_id = ? AND p.part = ?`,
  ).get(narrationId, lessonId, part) as { wav: Buffer } | undefined;
  if (!row) throw notFound('Parte da aula');
  return row.wav;
}

/** Preparations cut short when the service stopped go on from their current state. */
export function resumeNarrations(ctx: ServiceContext): void {
  const rows = sql(ctx.db, "SELECT id FROM study_narrations WHERE status IN ('QUEUED', 'SCRIPTING', 'SYNTHESIZING')").all() as { id: string }[];
  for (const { id } of rows) afterStep(ctx, () => advance(ctx, id));
}
