import { useEffect, useRef } from 'react';
import { attachLiveRefresh, DEFAULT_REFRESH_PERIOD_MS } from './live-refresh';
import { useEventStream } from './window-event-stream';

/**
 * Attaches a page's loader to live events of `eventTypes` (and "SYNC"), window focus, the
 * network coming back, the document becoming visible and a period, for as long as the page
 * is mounted. It never does the first load: the page loads on its own when shown.
 */
export function useLiveRefresh(
  load: () => unknown,
  eventTypes: readonly string[],
  periodMs: number = DEFAULT_REFRESH_PERIOD_MS,
): void {
  const stream = useEventStream();
  const latest = useRef(load);
  latest.current = load;
  const typesKey = eventTypes.join('|');

  useEffect(() => {
    return attachLiveRefresh({
      load: () => latest.current(),
      eventTypes: typesKey ? typesKey.split('|') : [],
      periodMs,
      subscribe: stream.subscribe,
    });
  }, [stream, typesKey, periodMs]);
}
