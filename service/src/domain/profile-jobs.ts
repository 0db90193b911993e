import { randomUUID } from 'node:crypto';
import type { ServiceContext } from '../service-context';
import { notFound } from '../http/http-error';
import { sql } from '../store/statements';
import { consolidate } from './profile-map';

export const PROFILE_JOBS_SCHEMA = `
CREATE TABLE IF NOT EXISTS profile_jobs (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  idempotency_key TEXT NOT NULL,
  status TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  finished_at INTEGER,
  UNIQUE (user_id, idempotency_key)
);
`;

// A consolidation waits its turn, runs, and is ready: each state lasts one step of the job clock.
const STATES = ['QUEUED', 'RUNNING', 'READY'] as const;
type JobRow = { id: string; user_id: string; status: string; created_at: number; finished_at: number | null };

/**
 * Moves a job along by the time passed since it was queued; reaching READY writes the
 * consolidation once and tells the owner. Runs on every read and on a timer, so a job survives
 * a restart of the service.
 */
function advance(ctx: ServiceContext, job: JobRow, now = Date.now()): JobRow {
  if (job.status === 'READY' || job.status === 'ERROR' || job.status === 'CANCELLED') return job;
  const step = Math.min(STATES.length - 1, Math.floor((now - job.created_at) / ctx.options.jobStepMs));
  const status = STATES[step];
  if (status === job.status) return job;
  const becameReady = ctx.db.transaction(() => {
    const changed = sql(ctx.db, 'UPDATE profile_jobs SET status = ?, finished_at = ? WHERE id = ? AND status = ?').run(
      status,
      status === 'READY' ? now : null,
      job.id,
      job.status,
    ).changes;
    if (changed === 1 && status === 'READY') consolidate(ctx.db, job.user_id);
    return changed === 1 && status === 'READY';
  })();
  if (becameReady) ctx.hub.publish(job.user_id, { event_type: 'TEACHING', event: 'READY', metadata: { job_id: job.id, kind: 'profile' } });
  return { ...job, status };
}

const COLUMNS = 'id, user_id, status, created_at, finished_at';

export function startConsolidation(ctx: ServiceContext, userId: string, idempotencyKey: string) {
  const existing = sql(ctx.db, `SELECT ${COLUMNS} FROM profile_jobs WHERE user_id = ? AND idempotency_key = ?`).get(userId, idempotencyKey) as JobRow | undefined;
  if (existing) return { id: existing.id, status: advance(ctx, existing).status };
  const job: JobRow = { id: randomUUID(), user_id: userId, status: 'QUEUED', created_at: Date.now(), finished_at: null };
  sql(ctx.db, 'INSERT INTO profile_jobs (id, user_id, idempotency_key, status, created_at) VALUES (?, ?, ?, ?, ?)').run(
    job.id,
    userId,
    idempotencyKey,
    job.status,
    job.created_at,
  );
  // Advance without waiting for a reader, so the READY event goes out on time.
  for (let step = 1; step < STATES.length; step += 1) {
    setTimeout(() => {
      if (!ctx.db.open) return;
      const current = sql(ctx.db, `SELECT ${COLUMNS} FROM profile_jobs WHERE id = ?`).get(job.id) as JobRow | undefined;
      if (current) advance(ctx, current);
    }, step * ctx.options.jobStepMs + 5).unref();
  }
  return { id: job.id, status: job.status };
}

export function readJob(ctx: ServiceContext, userId: string, id: string) {
  const row = sql(ctx.db, `SELECT ${COLUMNS} FROM profile_jobs WHERE id = ? AND user_id = ?`).get(id, userId) as JobRow | undefined;
  if (!row) throw notFound('Tarefa');
  const job = advance(ctx, row);
  return { id: job.id, kind: 'profile_consolidation', status: job.status, error: null };
}

/** The user's consolidation still under way, if any. */
export function pendingJob(ctx: ServiceContext, userId: string): { id: string } | null {
  const rows = sql(ctx.db, `SELECT ${COLUMNS} FROM profile_jobs WHERE user_id = ? AND status IN ('QUEUED', 'RUNNING') ORDER BY created_at DESC`).all(userId) as JobRow[];
  for (const row of rows) {
    if (advance(ctx, row).status !== 'READY') return { id: row.id };
  }
  return null;
}

const AUTOMATIC_EVERY_MS = 3_600_000;

/**
 * After a lesson or a tutor session, an account that keeps "Atualizar com meus estudos" on gets its
 * view consolidated again, at most once an hour and never while one is under way.
 */
export function consolidateAfterStudy(ctx: ServiceContext, userId: string, now = Date.now()): void {
  const settings = sql(ctx.db, 'SELECT automatic FROM profile_settings WHERE user_id = ?').get(userId) as { automatic: number } | undefined;
  if (settings?.automatic === 0 || pendingJob(ctx, userId)) return;
  const latest = sql(ctx.db, 'SELECT MAX(created_at) AS at FROM profile_consolidations WHERE user_id = ?').get(userId) as { at: string | null };
  const started = sql(ctx.db, "SELECT MAX(created_at) AS at FROM profile_jobs WHERE user_id = ? AND idempotency_key LIKE 'automatic:%'").get(userId) as { at: number | null };
  const last = Math.max(latest.at ? Date.parse(latest.at) : 0, started.at ?? 0);
  if (now - last < AUTOMATIC_EVERY_MS) return;
  startConsolidation(ctx, userId, `automatic:${now}`);
}
