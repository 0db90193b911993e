import { randomUUID } from 'node:crypto';
import type { ServiceContext } from '../../service-context';
import type { Db } from '../../store/database';
import { HttpError, notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { localDay } from '../calendar';
import { afterStep } from './study-jobs';
import { writeLesson } from './lesson-writer';
import { addConcepts, lastConcept } from './study-knowledge';
import { insertLesson } from './study-lessons';
import { readySourceTexts, trackSources } from './study-sources';
import { ABANDONED, ownedTrack, publishStudy } from './study-tracks';

export const GENERATE_LESSON = 'GENERATE_LESSON';
/** The stages a running generation goes through, in order. */
export const STAGES = ['PREPARING', 'GENERATING', 'VERIFYING', 'SAVING'] as const;

type OperationRow = {
  id: string;
  track_id: string;
  user_id: string;
  kind: string;
  idempotency_key: string;
  status: string;
  stage: string | null;
  error_code: string | null;
  error_message: string | null;
  lesson_id: string | null;
};

const POLL_AFTER_SECONDS = 2;

function operationView(row: OperationRow) {
  return {
    operation_id: row.id,
    track_id: row.track_id,
    kind: row.kind,
    status: row.status,
    progress: row.status === 'RUNNING' ? { stage: row.stage } : null,
    poll_after_seconds: POLL_AFTER_SECONDS,
    error: row.status === 'FAILED' ? { code: row.error_code, message: row.error_message } : null,
    lesson_id: row.lesson_id,
  };
}

const readOperation = (db: Db, id: string) => sql(db, 'SELECT * FROM study_operations WHERE id = ?').get(id) as OperationRow | undefined;

function ownedOperation(db: Db, userId: string, id: string): OperationRow {
  const row = readOperation(db, id);
  if (!row || row.user_id !== userId) throw notFound('Operação');
  return row;
}

export const getOperation = (db: Db, userId: string, id: string) => operationView(ownedOperation(db, userId, id));

export function latestOperation(db: Db, userId: string, trackId: string) {
  ownedTrack(db, userId, trackId);
  const row = sql(db, 'SELECT * FROM study_operations WHERE track_id = ? ORDER BY created_at DESC, rowid DESC LIMIT 1').get(trackId) as
    | OperationRow
    | undefined;
  return row ? operationView(row) : null;
}

const busy = (operation: OperationRow) =>
  new HttpError(409, {
    message: 'Já existe uma preparação de lição em andamento para esta trilha.',
    operation_id: operation.id,
  });

/** Starts writing the track's next lesson; the same idempotency key answers the operation it started before. */
export function startGeneration(ctx: ServiceContext, userId: string, trackId: string, idempotencyKey: string) {
  const track = ownedTrack(ctx.db, userId, trackId);
  const known = sql(ctx.db, 'SELECT * FROM study_operations WHERE track_id = ? AND idempotency_key = ?').get(trackId, idempotencyKey) as
    | OperationRow
    | undefined;
  if (known) return operationView(known);
  if (track.status === ABANDONED) throw new HttpError(409, { message: 'Esta trilha foi abandonada.' });
  const running = sql(ctx.db, "SELECT * FROM study_operations WHERE track_id = ? AND status IN ('QUEUED', 'RUNNING') LIMIT 1").get(trackId) as
    | OperationRow
    | undefined;
  if (running) throw busy(running);
  const id = randomUUID();
  const now = new Date().toISOString();
  sql(
    ctx.db,
    `INSERT INTO study_operations (id, track_id, user_id, kind, idempotency_key, status, created_at, updated_at)
     VALUES (?, ?, ?, ?, ?, 'QUEUED', ?, ?)`,
  ).run(id, trackId, userId, GENERATE_LESSON, idempotencyKey, now, now);
  scheduleAdvance(ctx, id);
  return operationView(readOperation(ctx.db, id)!);
}

/** Puts a failed operation back in the queue; it starts over from its first stage. */
export function resumeOperation(ctx: ServiceContext, userId: string, id: string) {
  const operation = ownedOperation(ctx.db, userId, id);
  if (operation.status !== 'FAILED') throw busy(operation);
  setState(ctx.db, id, 'QUEUED', null);
  scheduleAdvance(ctx, id);
  return operationView(readOperation(ctx.db, id)!);
}

function setState(db: Db, id: string, status: string, stage: string | null, error?: Failure): void {
  sql(db, 'UPDATE study_operations SET status = ?, stage = ?, error_code = ?, error_message = ?, updated_at = ? WHERE id = ?').run(
    status,
    stage,
    error?.code ?? null,
    error?.message ?? null,
    new Date().toISOString(),
    id,
  );
}

function scheduleAdvance(ctx: ServiceContext, id: string): void {
  afterStep(ctx, () => advance(ctx, id));
}

type Failure = { code: string; message: string };
/** Failures of the remote writer, injected by tests through the test controls (per track, once each). */
const injectedFailures = new WeakMap<ServiceContext, Map<string, Failure>>();

export function failNextGeneration(ctx: ServiceContext, trackId: string, failure: Failure): void {
  let byTrack = injectedFailures.get(ctx);
  if (!byTrack) injectedFailures.set(ctx, (byTrack = new Map()));
  byTrack.set(trackId, failure);
}

function failureFor(ctx: ServiceContext, operation: OperationRow): Failure | undefined {
  const track = sql(ctx.db, 'SELECT status FROM study_tracks WHERE id = ?').get(operation.track_id) as { status: string };
  if (track.status === ABANDONED) return { code: 'TRACK_ABANDONED', message: 'A trilha foi abandonada durante a preparação.' };
  if (operation.stage === 'PREPARING' && trackSources(ctx.db, operation.track_id).some((source) => source.status === 'PROCESSING')) {
    return { code: 'SOURCES_NOT_READY', message: 'As fontes da trilha ainda estão sendo indexadas. Tente novamente em alguns minutos.' };
  }
  const injected = injectedFailures.get(ctx)?.get(operation.track_id);
  if (injected && operation.stage === 'GENERATING') {
    injectedFailures.get(ctx)!.delete(operation.track_id);
    return injected;
  }
  return undefined;
}

/** Moves the operation one state on: QUEUED, then each stage, then SUCCEEDED with the lesson saved. */
function advance(ctx: ServiceContext, id: string): void {
  const operation = readOperation(ctx.db, id);
  if (!operation || (operation.status !== 'QUEUED' && operation.status !== 'RUNNING')) return;
  if (operation.status === 'RUNNING') {
    const failure = failureFor(ctx, operation);
    if (failure) {
      setState(ctx.db, id, 'FAILED', null, failure);
      publishStudy(ctx, operation.user_id, 'LESSON_GENERATION_FAILED', { track_id: operation.track_id, operation_id: id });
      return;
    }
  }
  const next = operation.status === 'QUEUED' ? STAGES[0] : STAGES[STAGES.indexOf(operation.stage as (typeof STAGES)[number]) + 1];
  if (next) {
    setState(ctx.db, id, 'RUNNING', next);
    publishStudy(ctx, operation.user_id, 'LESSON_GENERATION_PROGRESS', { track_id: operation.track_id, operation_id: id, stage: next });
    scheduleAdvance(ctx, id);
    return;
  }
  const lessonId = ctx.db.transaction(() => saveLesson(ctx, operation.user_id, operation.track_id))();
  setState(ctx.db, id, 'SUCCEEDED', null);
  sql(ctx.db, 'UPDATE study_operations SET lesson_id = ? WHERE id = ?').run(lessonId, id);
  // What the 7 o'clock schedule started is the day's new lesson; the rest was asked for.
  const scheduled = sql(ctx.db, 'SELECT 1 FROM study_daily_lessons WHERE operation_id = ?').get(id) !== undefined;
  const { title } = ownedTrack(ctx.db, operation.user_id, operation.track_id);
  publishStudy(ctx, operation.user_id, scheduled ? 'LESSON_GENERATED' : 'LESSON_GENERATED_ON_DEMAND', {
    track_id: operation.track_id,
    lesson_id: lessonId,
    track_title: title,
  });
}

function saveLesson(ctx: ServiceContext, userId: string, trackId: string): string {
  const { db } = ctx;
  const track = ownedTrack(db, userId, trackId);
  const written = writeLesson({
    trackTitle: track.title,
    topic: track.topic,
    guidance: track.guidance ?? '',
    level: track.level,
    ordinal: track.lessons_generated + 1,
    questionCount: track.questions_per_lesson ?? 4,
    sources: readySourceTexts(db, track.id),
  });
  const previous = lastConcept(db, track.id);
  addConcepts(
    db,
    track.id,
    written.concepts.map((name, index) => ({ name, parents: index > 0 ? [written.concepts[index - 1]] : previous && previous !== name ? [previous] : [] })),
  );
  return insertLesson(db, userId, track.id, { ...written, level: track.level, lesson_date: localDay(ctx.options.now()) });
}

/**
 * Writes the track's next lesson at once, without a job to follow, under the same refusals as a
 * prepared one: a track left behind, or sources still being read.
 */
export function generateNextLesson(ctx: ServiceContext, userId: string, trackId: string) {
  const track = ownedTrack(ctx.db, userId, trackId);
  if (track.status === ABANDONED) throw new HttpError(409, 'A trilha foi abandonada.');
  if (trackSources(ctx.db, trackId).some((source) => source.status === 'PROCESSING')) {
    throw new HttpError(409, 'As fontes da trilha ainda estão sendo indexadas. Tente novamente em alguns minutos.');
  }
  const lessonId = ctx.db.transaction(() => saveLesson(ctx, userId, trackId))();
  publishStudy(ctx, userId, 'LESSON_GENERATED_ON_DEMAND', { track_id: trackId, lesson_id: lessonId, track_title: track.title });
  return lessonId;
}

/** Operations cut short when the service stopped go on from their current state. */
export function resumeGenerations(ctx: ServiceContext): void {
  const pending = sql(ctx.db, "SELECT id FROM study_operations WHERE status IN ('QUEUED', 'RUNNING')").all() as { id: string }[];
  for (const { id } of pending) scheduleAdvance(ctx, id);
}
