import { api } from '../../foundation/api/client';

export type Job = { id: string; kind?: string; status: string; error?: { message?: string } | null };
export const JOB_POLL_MS = 1500;

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/**
 * Follows a long operation until it leaves "QUEUED" and "RUNNING". Resolves when it ends "READY";
 * otherwise rejects with the job's message, or the fallback text. `stillWanted` stops the following
 * (resolving null) once the screen no longer cares.
 */
export async function followJob(job: Job, fallback: string, stillWanted: () => boolean = () => true, pollMs = JOB_POLL_MS): Promise<Job | null> {
  let current = job;
  while (current.status === 'QUEUED' || current.status === 'RUNNING') {
    await sleep(pollMs);
    if (!stillWanted()) return null;
    current = await api.getTeachingJob<Job>(current.id);
  }
  if (current.status !== 'READY') throw new Error(current.error?.message || fallback);
  return current;
}
