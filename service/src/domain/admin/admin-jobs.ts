import { randomUUID } from 'node:crypto';
import type { ServiceContext } from '../../service-context';
import { sql } from '../../store/statements';

export type AdminJobKind = 'ACCOUNT_DELETE' | 'CONFIG_EVAL';
/** The work a job does when it becomes ready; a throw ends the job in ERROR with the thrown message. */
export type JobFinisher = (ctx: ServiceContext, job: { subject_id: string; actor_id: string }) => void;

const STATES = ['QUEUED', 'RUNNING', 'READY'] as const;
const COLUMNS = 'id, kind, actor_id, subject_id, status, error_message, created_at';
type JobRow = { id: string; kind: AdminJobKind; actor_id: string; subject_id: string; status: string; error_message: string | null; created_at: number };

const finishers = new Map<AdminJobKind, JobFinisher>();
export const registerJobFinisher = (kind: AdminJobKind, finish: JobFinisher) => finishers.set(kind, finish);

// A job waits its turn, runs, and finishes: each state lasts one step of the job clock. Reads move
// it along too, so a job survives a restart of the service.
function advance(ctx: ServiceContext, job: JobRow, now = Date.now()): JobRow {
  if (!(STATES as readonly string[]).includes(job.status) || job.status === 'READY') return job;
  const status = STATES[Math.min(STATES.length - 1, Math.floor((now - job.created_at) / ctx.options.jobStepMs))];
  if (status === job.status) return job;
  if (status !== 'READY') {
    sql(ctx.db, 'UPDATE admin_jobs SET status = ? WHERE id = ? AND status = ?').run(status, job.id, job.status);
    return { ...job, status };
  }
  try {
    ctx.db.transaction(() => {
      if (sql(ctx.db, "UPDATE admin_jobs SET status = 'READY' WHERE id = ? AND status = ?").run(job.id, job.status).changes === 1) {
        finishers.get(job.kind)?.(ctx, job);
      }
    })();
    return { ...job, status: 'READY' };
  } catch (error) {
    const message = error instanceof Error ? error.message : String(error);
    sql(ctx.db, "UPDATE admin_jobs SET status = 'ERROR', error_message = ? WHERE id = ?").run(message, job.id);
    return { ...job, status: 'ERROR', error_message: message };
  }
}

const view = (job: JobRow) => ({
  id: job.id,
  kind: job.kind,
  status: job.status,
  created_at: new Date(job.created_at).toISOString(),
  error: job.error_message ? { message: job.error_message } : null,
});

export function startJob(ctx: ServiceContext, kind: AdminJobKind, actorId: string, subjectId: string) {
  const job: JobRow = { id: randomUUID(), kind, actor_id: actorId, subject_id: subjectId, status: 'QUEUED', error_message: null, created_at: Date.now() };
  sql(ctx.db, `INSERT INTO admin_jobs (${COLUMNS}) VALUES (?, ?, ?, ?, ?, ?, ?)`).run(
    job.id, job.kind, job.actor_id, job.subject_id, job.status, job.error_message, job.created_at,
  );
  for (let step = 1; step < STATES.length; step += 1) {
    setTimeout(() => {
      if (ctx.db.open) readAdminJob(ctx, job.actor_id, job.id);
    }, step * ctx.options.jobStepMs + 5).unref();
  }
  return view(job);
}

/** The job as its starter sees it; undefined when it is not theirs or does not exist. */
export function readAdminJob(ctx: ServiceContext, actorId: string, id: string) {
  const row = sql(ctx.db, `SELECT ${COLUMNS} FROM admin_jobs WHERE id = ? AND actor_id = ?`).get(id, actorId) as JobRow | undefined;
  return row ? view(advance(ctx, row)) : undefined;
}

export function jobsAbout(ctx: ServiceContext, subjectId: string) {
  const rows = sql(ctx.db, `SELECT ${COLUMNS} FROM admin_jobs WHERE subject_id = ? ORDER BY created_at DESC LIMIT 20`).all(subjectId) as JobRow[];
  return rows.map((row) => view(advance(ctx, row)));
}
