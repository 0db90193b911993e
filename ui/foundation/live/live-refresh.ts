import type { LiveEvent } from './live-event';

export const LIVE_REFRESH_DELAY_MS = 350;
export const DEFAULT_REFRESH_PERIOD_MS = 30_000;

export interface LiveRefreshOptions {
  /** The page's own loader; its failures are the page's to show, so they are swallowed here. */
  load: () => unknown;
  eventTypes: readonly string[];
  periodMs?: number;
  subscribe: (listener: (event: LiveEvent) => void) => () => void;
  target?: Window;
}

/**
 * Reloads a page on matching live events, focus, network return, visibility and a period.
 * Triggers within 350 ms coalesce into one run, and a run never starts while the previous
 * load is still in flight (it is queued once instead). Returns the detach function.
 */
export function attachLiveRefresh(options: LiveRefreshOptions): () => void {
  const target = options.target ?? window;
  const doc = target.document;
  const types = new Set(options.eventTypes);
  let attached = true;
  let scheduled: ReturnType<typeof setTimeout> | null = null;
  let scheduledForced = false;
  let inFlight = false;
  let runAgain = false;

  function trigger(forced: boolean): void {
    if (!attached) return;
    if (!forced && doc.hidden) return;
    if (scheduled !== null) {
      scheduledForced ||= forced;
      return;
    }
    scheduledForced = forced;
    scheduled = setTimeout(run, LIVE_REFRESH_DELAY_MS);
  }

  function run(): void {
    const forced = scheduledForced;
    scheduled = null;
    scheduledForced = false;
    if (!attached || (doc.hidden && !forced)) return;
    if (inFlight) {
      runAgain = true;
      return;
    }
    inFlight = true;
    Promise.resolve()
      .then(options.load)
      .catch(() => undefined)
      .finally(() => {
        inFlight = false;
        if (runAgain) {
          runAgain = false;
          trigger(false);
        }
      });
  }

  const forcedTrigger = () => trigger(true);
  const onVisibility = () => {
    if (!doc.hidden) trigger(true);
  };
  const unsubscribe = options.subscribe((event) => {
    if (event.event_type === 'SYNC' || types.has(event.event_type)) trigger(true);
  });
  target.addEventListener('focus', forcedTrigger);
  target.addEventListener('online', forcedTrigger);
  target.addEventListener('native:resume', forcedTrigger);
  doc.addEventListener('visibilitychange', onVisibility);
  const period = setInterval(() => trigger(false), options.periodMs ?? DEFAULT_REFRESH_PERIOD_MS);

  return () => {
    attached = false;
    unsubscribe();
    target.removeEventListener('focus', forcedTrigger);
    target.removeEventListener('online', forcedTrigger);
    target.removeEventListener('native:resume', forcedTrigger);
    doc.removeEventListener('visibilitychange', onVisibility);
    clearInterval(period);
    if (scheduled !== null) clearTimeout(scheduled);
    scheduled = null;
  };
}
