import { randomUUID } from 'node:crypto';
import type { ServiceContext } from '../../service-context';
import type { Db } from '../../store/database';
import { HttpError, invalid, notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { afterStep } from '../study/study-jobs';
import { trackSources } from '../study/study-sources';
import { ownedTrack, publishStudy } from '../study/study-tracks';
import { rememberTutorSession } from '../activity-memories';
import { makeMedia } from './teaching-media';
import { planAnswer, type RequestedFormat, type TutorPlan } from './tutor-writer';
import { insertDoubt, doubtView, type DoubtRow } from './teaching-doubts';

export type AskInput = {
  track_id: string;
  lesson_id?: string;
  conversation_id?: string;
  excerpt?: string;
  question?: string;
  hint?: boolean;
  format?: RequestedFormat;
  idempotency_key?: string;
  question_index?: number;
  review_only?: boolean;
};

type JobRow = {
  id: string;
  user_id: string;
  track_id: string;
  lesson_id: string | null;
  conversation_id: string;
  status: string;
  payload: string;
  plan: string;
  parts_done: number;
  files: string;
  doubt_id: string | null;
  error_message: string | null;
  resolved: number | null;
  created_at: string;
  updated_at: string;
};

export const TERMINAL = new Set(['READY', 'ERROR', 'CANCELLED']);
const MATERIALS_PAGE = 10;
const TEACHER = 'teacher';

const nowIso = () => new Date().toISOString();
const answerOf = (plan: TutorPlan, parts: number) => plan.parts.slice(0, parts).join('\n\n');

export function jobView(db: Db, job: JobRow) {
  const plan = JSON.parse(job.plan) as TutorPlan;
  const payload = JSON.parse(job.payload) as Record<string, unknown>;
  let result: Record<string, unknown> | null = null;
  if (job.status === 'READY') {
    const doubt = job.doubt_id ? (sql(db, 'SELECT * FROM study_doubts WHERE id = ?').get(job.doubt_id) as DoubtRow | undefined) : undefined;
    result = {
      answer: answerOf(plan, plan.parts.length),
      format: plan.format,
      files: JSON.parse(job.files),
      figures: plan.figures,
      nodes: plan.nodes,
      grounding: plan.grounding,
      doubt: doubt ? doubtView(doubt) : null,
      question_review: plan.question_review,
    };
  } else if (job.parts_done > 0) {
    result = { partial_answer: answerOf(plan, job.parts_done) };
  }
  return {
    id: job.id,
    status: job.status,
    conversation_id: job.conversation_id,
    track_id: job.track_id,
    lesson_id: job.lesson_id,
    payload,
    created_at: job.created_at,
    updated_at: job.updated_at,
    resolved: job.resolved === null ? null : job.resolved === 1,
    error: job.status === 'ERROR' ? { message: job.error_message } : null,
    result,
  };
}

const selectJob = (db: Db, userId: string, jobId: string) =>
  sql(db, 'SELECT * FROM teaching_jobs WHERE id = ? AND user_id = ?').get(jobId, userId) as JobRow | undefined;

function ownedJob(db: Db, userId: string, jobId: string): JobRow {
  const job = selectJob(db, userId, jobId);
  if (!job) throw notFound('Explicação');
  return job;
}

export function getJob(db: Db, userId: string, jobId: string) {
  return jobView(db, ownedJob(db, userId, jobId));
}

/** The user's teaching job with that id, or null when there is none. */
export function findJob(db: Db, userId: string, jobId: string) {
  const job = selectJob(db, userId, jobId);
  return job ? jobView(db, job) : null;
}

function lessonOf(db: Db, trackId: string, lessonId: string): { title: string; questions: string } {
  const lesson = sql(db, 'SELECT title, questions FROM study_lessons WHERE id = ? AND track_id = ?').get(lessonId, trackId) as
    | { title: string; questions: string }
    | undefined;
  if (!lesson) throw notFound('Lição');
  return lesson;
}

function conversationFor(db: Db, userId: string, input: AskInput): string {
  if (input.conversation_id) {
    const known = sql(db, 'SELECT id FROM teaching_conversations WHERE id = ? AND user_id = ? AND track_id = ?').get(
      input.conversation_id,
      userId,
      input.track_id,
    );
    if (!known) throw notFound('Conversa');
    return input.conversation_id;
  }
  const id = randomUUID();
  sql(db, 'INSERT INTO teaching_conversations (id, user_id, track_id, lesson_id, created_at) VALUES (?, ?, ?, ?, ?)').run(
    id,
    userId,
    input.track_id,
    input.lesson_id ?? null,
    nowIso(),
  );
  return id;
}

function addMessage(db: Db, conversationId: string, role: string, content: string): void {
  sql(db, 'INSERT INTO teaching_messages (id, conversation_id, role, content, created_at) VALUES (?, ?, ?, ?, ?)').run(
    randomUUID(),
    conversationId,
    role,
    content,
    nowIso(),
  );
}

/**
 * Starts a teaching job. The same idempotency key from the same user answers the job it started,
 * so a retried request never asks twice.
 */
export function askTeaching(ctx: ServiceContext, userId: string, input: AskInput) {
  const { db } = ctx;
  if (input.idempotency_key) {
    const known = sql(db, 'SELECT * FROM teaching_jobs WHERE user_id = ? AND idempotency_key = ?').get(userId, input.idempotency_key) as
      | JobRow
      | undefined;
    if (known) return { created: false, job: jobView(db, known) };
  }
  const excerpt = input.excerpt?.trim() ?? '';
  const question = input.question?.trim() ?? '';
  const hint = input.hint === true;
  const reviewOnly = hint && input.review_only === true;
  if (!hint && !excerpt && !question) {
    throw new HttpError(422, 'Pergunte algo ou escolha um trecho.');
  }
  if (reviewOnly && (input.lesson_id === undefined || input.question_index === undefined)) {
    throw invalid([{ loc: ['body', 'question_index'], msg: 'question_index: a revisão precisa da lição e da questão.', type: 'missing' }]);
  }
  const track = ownedTrack(db, userId, input.track_id);
  const lesson = input.lesson_id ? lessonOf(db, track.id, input.lesson_id) : null;
  let review: Parameters<typeof planAnswer>[0]['review'];
  if (reviewOnly && lesson) {
    const questions = JSON.parse(lesson.questions) as Record<string, unknown>[];
    review = { index: input.question_index!, question: questions[input.question_index!] ?? null };
  }
  const plan = planAnswer({
    trackTitle: track.title,
    lessonTitle: lesson?.title ?? null,
    excerpt,
    question,
    hint,
    format: input.format ?? 'auto',
    sources: trackSources(db, track.id)
      .filter((source) => source.status === 'READY' && source.extracted_text)
      .map((source) => ({ id: source.id, title: source.title, text: source.extracted_text ?? '' })),
    review,
  });
  const payload = {
    question,
    excerpt,
    format: input.format ?? 'auto',
    hint,
    ...(input.question_index !== undefined ? { question_index: input.question_index } : {}),
    ...(reviewOnly ? { review_only: true } : {}),
  };
  const id = randomUUID();
  const now = nowIso();
  db.transaction(() => {
    const conversationId = conversationFor(db, userId, { ...input, track_id: track.id });
    addMessage(db, conversationId, 'user', question || `Explique o trecho: "${excerpt}"`);
    sql(
      db,
      `INSERT INTO teaching_jobs (id, user_id, track_id, lesson_id, conversation_id, idempotency_key, status, payload, plan, created_at, updated_at)
       VALUES (?, ?, ?, ?, ?, ?, 'QUEUED', ?, ?, ?, ?)`,
    ).run(id, userId, track.id, input.lesson_id ?? null, conversationId, input.idempotency_key ?? null, JSON.stringify(payload), JSON.stringify(plan), now, now);
  })();
  scheduleStep(ctx, id);
  return { created: true, job: getJob(db, userId, id) };
}

function scheduleStep(ctx: ServiceContext, jobId: string): void {
  afterStep(ctx, () => advance(ctx, jobId));
}

/** One state further: queued → running, one more part of the answer per step, then the media and the doubt. */
async function advance(ctx: ServiceContext, jobId: string): Promise<void> {
  const { db } = ctx;
  const job = sql(db, 'SELECT * FROM teaching_jobs WHERE id = ?').get(jobId) as JobRow | undefined;
  if (!job || TERMINAL.has(job.status)) return;
  const plan = JSON.parse(job.plan) as TutorPlan;
  if (job.status === 'QUEUED' || job.parts_done < plan.parts.length) {
    const partsDone = job.status === 'QUEUED' ? 0 : job.parts_done + 1;
    const moved = sql(db, "UPDATE teaching_jobs SET status = 'RUNNING', parts_done = ?, updated_at = ? WHERE id = ? AND status = ?").run(
      partsDone,
      nowIso(),
      jobId,
      job.status,
    );
    if (moved.changes > 0) scheduleStep(ctx, jobId);
    return;
  }
  const answer = answerOf(plan, plan.parts.length);
  let media;
  try {
    media = await makeMedia(plan, answer);
  } catch (error) {
    console.error('teaching media failed:', error);
    if (!db.open) return;
    sql(db, "UPDATE teaching_jobs SET status = 'ERROR', error_message = ?, updated_at = ? WHERE id = ? AND status = 'RUNNING'").run(
      'O professor não conseguiu preparar o material. Tente de novo.',
      nowIso(),
      jobId,
    );
    publishStudy(ctx, job.user_id, 'TEACHING_FAILED', { job_id: jobId, track_id: job.track_id });
    return;
  }
  if (!db.open) return;
  const payload = JSON.parse(job.payload) as { excerpt: string; question: string; review_only?: boolean };
  const finished = db.transaction(() => {
    const current = sql(db, 'SELECT status FROM teaching_jobs WHERE id = ?').get(jobId) as { status: string };
    // Cancelled while the media were being made: nothing is recorded.
    if (current.status !== 'RUNNING') return null;
    for (const file of media) {
      sql(db, 'INSERT OR REPLACE INTO teaching_media (job_id, name, kind, content_type, bytes) VALUES (?, ?, ?, ?, ?)').run(
        jobId,
        file.name,
        file.kind,
        file.contentType,
        file.bytes,
      );
    }
    const doubt = payload.review_only
      ? null
      : insertDoubt(db, { userId: job.user_id, trackId: job.track_id, lessonId: job.lesson_id, jobId, excerpt: payload.excerpt, question: payload.question, answer });
    addMessage(db, job.conversation_id, TEACHER, answer);
    sql(db, "UPDATE teaching_jobs SET status = 'READY', files = ?, doubt_id = ?, updated_at = ? WHERE id = ?").run(
      JSON.stringify(media.map(({ name, kind }) => ({ name, kind }))),
      doubt?.id ?? null,
      nowIso(),
      jobId,
    );
    return doubt;
  })();
  if (finished === null) return;
  publishStudy(ctx, job.user_id, 'TEACHING_READY', { job_id: jobId, track_id: job.track_id, doubt_id: finished?.id ?? null });
  if (finished) publishStudy(ctx, job.user_id, 'DOUBT_ANSWERED', { job_id: jobId, track_id: job.track_id, doubt_id: finished.id });
  const track = sql(db, 'SELECT title FROM study_tracks WHERE id = ?').get(job.track_id) as { title: string } | undefined;
  rememberTutorSession(ctx, job.user_id, { trackTitle: track?.title ?? '', question: payload.question, excerpt: payload.excerpt });
}

/** Jobs left running when the service stopped carry on where they were. */
export function resumeTeaching(ctx: ServiceContext): void {
  const open = sql(ctx.db, "SELECT id FROM teaching_jobs WHERE status IN ('QUEUED', 'RUNNING')").all() as { id: string }[];
  for (const { id } of open) scheduleStep(ctx, id);
}

export function cancelJob(ctx: ServiceContext, userId: string, jobId: string) {
  const job = ownedJob(ctx.db, userId, jobId);
  if (!TERMINAL.has(job.status)) {
    sql(ctx.db, "UPDATE teaching_jobs SET status = 'CANCELLED', updated_at = ? WHERE id = ?").run(nowIso(), jobId);
  }
  return getJob(ctx.db, userId, jobId);
}

export function rateJob(db: Db, userId: string, jobId: string, resolved: boolean) {
  ownedJob(db, userId, jobId);
  sql(db, 'UPDATE teaching_jobs SET resolved = ? WHERE id = ?').run(resolved ? 1 : 0, jobId);
  return { ok: true, resolved };
}

export function jobMedia(db: Db, userId: string, jobId: string, name: string): { contentType: string; bytes: Buffer } {
  ownedJob(db, userId, jobId);
  const file = sql(db, 'SELECT content_type, bytes FROM teaching_media WHERE job_id = ? AND name = ?').get(jobId, name) as
    | { content_type: string; bytes: Buffer }
    | undefined;
  if (!file) throw notFound('Material');
  return { contentType: file.content_type, bytes: file.bytes };
}

/** The explanations the user asked for, newest first, a page at a time (question reviews are not material). */
export function materials(db: Db, userId: string, page: number, trackId?: string) {
  if (trackId) ownedTrack(db, userId, trackId);
  const rows = sql(
    db,
    `SELECT * FROM teaching_jobs WHERE user_id = ? AND (? IS NULL OR track_id = ?) AND json_extract(payload, '$.review_only') IS NULL
     ORDER BY created_at DESC, rowid DESC LIMIT ? OFFSET ?`,
  ).all(userId, trackId ?? null, trackId ?? null, MATERIALS_PAGE + 1, (page - 1) * MATERIALS_PAGE) as JobRow[];
  return { results: rows.slice(0, MATERIALS_PAGE).map((row) => jobView(db, row)), has_more: rows.length > MATERIALS_PAGE, page };
}

export function conversation(db: Db, userId: string, conversationId: string) {
  const found = sql(db, 'SELECT * FROM teaching_conversations WHERE id = ? AND user_id = ?').get(conversationId, userId) as
    | { id: string; track_id: string; lesson_id: string | null }
    | undefined;
  if (!found) throw notFound('Conversa');
  const messages = sql(db, 'SELECT id, role, content FROM teaching_messages WHERE conversation_id = ? ORDER BY created_at, rowid').all(conversationId);
  return { id: found.id, track_id: found.track_id, lesson_id: found.lesson_id, messages };
}

export function conversations(db: Db, userId: string, trackId: string, lessonId?: string) {
  ownedTrack(db, userId, trackId);
  const rows = sql(
    db,
    `SELECT c.id, c.lesson_id, c.created_at, COUNT(m.id) AS messages
     FROM teaching_conversations c LEFT JOIN teaching_messages m ON m.conversation_id = c.id
     WHERE c.user_id = ? AND c.track_id = ? AND (? IS NULL OR c.lesson_id = ?)
     GROUP BY c.id ORDER BY c.created_at DESC, c.rowid DESC`,
  ).all(userId, trackId, lessonId ?? null, lessonId ?? null);
  return { results: rows };
}
