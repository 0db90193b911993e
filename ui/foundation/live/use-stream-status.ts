import { useSyncExternalStore } from 'react';
import type { StreamStatus } from './live-event';
import { useEventStream } from './window-event-stream';

export function useStreamStatus(): StreamStatus {
  const stream = useEventStream();
  return useSyncExternalStore(stream.subscribeStatus, stream.getStatus, stream.getStatus);
}
