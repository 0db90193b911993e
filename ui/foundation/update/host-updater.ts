import { updateEndpoints } from '../../../build-settings.json';
import { invokeHost } from '../host/host';

/** The host's handle on a release newer than the running one. */
export interface UpdateHandle {
  rid: number;
  version: string;
  currentVersion?: string;
  date?: string;
  body?: string;
}

export interface Updater {
  check(): Promise<UpdateHandle | null>;
  install(update: UpdateHandle): Promise<unknown>;
  release(update: UpdateHandle): void;
  restart(): Promise<unknown>;
}

/** What the host gives each update endpoint before it asks the next one. */
export const ENDPOINT_TIMEOUT_MS = 15_000;
/** Room for the host's own work and the answer's trip back. */
export const CHECK_MARGIN_MS = 5_000;
/**
 * The page waits as long as the host may take over every endpoint, plus the margin: a page that gave
 * up sooner would drop the answer of a second endpoint after a first one that hung.
 */
export const checkTimeoutMs = (endpoints: number) => Math.max(1, endpoints) * ENDPOINT_TIMEOUT_MS + CHECK_MARGIN_MS;
export const CHECK_TIMEOUT_MS = checkTimeoutMs(updateEndpoints.length);

// The control shows its own error line; the checker's texts never reach the user.
const quiet = { report: false };

function release(update: UpdateHandle): void {
  invokeHost('resource_close', { rid: update.rid }, quiet).catch(() => {});
}

/** Asks the host for a newer release, giving up after `CHECK_TIMEOUT_MS` (a late answer is released). */
function check(): Promise<UpdateHandle | null> {
  const asking = invokeHost<UpdateHandle | null>('update_check', {}, quiet);
  return new Promise((resolve, reject) => {
    let settled = false;
    const timer = setTimeout(() => {
      settled = true;
      reject(new Error('Update check timed out'));
    }, CHECK_TIMEOUT_MS);
    asking.then(
      (update) => {
        clearTimeout(timer);
        if (!settled) resolve(update ?? null);
        else if (update) release(update);
      },
      (error) => {
        clearTimeout(timer);
        if (!settled) reject(error);
      },
    );
  });
}

export const hostUpdater: Updater = {
  check,
  install: (update) => invokeHost('update_download_and_install', { rid: update.rid }, quiet),
  release,
  restart: () => invokeHost('restart_app'),
};
