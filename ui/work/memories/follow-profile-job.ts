import { errorMessage } from '../../foundation/errors/error-message';

export const JOB_POLL_MS = 1500;
export const JOB_RETRY_MS = 5000;
const FINAL_FAILURE_STATUSES = new Set([401, 403, 404, 410]);

export interface JobFollowPorts {
  getJob(id: string): Promise<{ status?: string; error?: { message?: string } | null }>;
  storage: Pick<Storage, 'setItem' | 'removeItem'>;
  /** The account key that lets following resume after a restart. */
  key: string;
  wait(ms: number): Promise<void>;
  /** True once the page has left: stop asking, but keep the key. */
  stopped(): boolean;
  onMessage(message: string): void;
  onReady(): void;
  /** Following ended (ready, failed or given up): the map is no longer busy. */
  onEnd(): void;
}

const statusOf = (error: unknown) => (typeof error === 'object' && error !== null ? (error as { status?: unknown }).status : undefined);

/**
 * Follows a consolidation job until it is ready, fails, or can no longer be found.
 *
 *   ask ──READY──────────────▶ drop key, reload
 *    │ ──ERROR/CANCELLED──────▶ drop key, show the job's message
 *    │ ──running──▶ wait 1.5 s ─▶ ask
 *    └─request failed─▶ 401/403/404/410: drop key │ else wait 5 s ─▶ ask
 */
export async function followProfileJob(id: string, ports: JobFollowPorts): Promise<void> {
  const finish = () => {
    ports.storage.removeItem(ports.key);
    ports.onEnd();
  };
  ports.storage.setItem(ports.key, id);
  while (!ports.stopped()) {
    let job;
    try {
      job = await ports.getJob(id);
    } catch (error) {
      if (ports.stopped() || statusOf(error) === 499) return;
      ports.onMessage(errorMessage(error));
      if (FINAL_FAILURE_STATUSES.has(statusOf(error) as number)) return finish();
      await ports.wait(JOB_RETRY_MS);
      continue;
    }
    if (ports.stopped()) return;
    if (job?.status === 'READY') {
      finish();
      return ports.onReady();
    }
    if (job?.status === 'ERROR' || job?.status === 'CANCELLED') {
      finish();
      return ports.onMessage(job.error?.message || 'A consolidação foi interrompida.');
    }
    await ports.wait(JOB_POLL_MS);
  }
}
