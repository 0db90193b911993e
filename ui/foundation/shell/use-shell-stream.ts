import { useEffect } from 'react';
import type { EventStream } from '../live/event-stream';
import { attachStreamTriggers } from '../live/stream-triggers';

/**
 * The live stream while the shell is mounted: it follows the session's token, window events
 * steer it in between, and it closes with the shell (the diagnostic screen has no use for it).
 */
export function useShellStream(stream: EventStream, token: string | null): void {
  useEffect(() => attachStreamTriggers(stream), [stream]);
  useEffect(() => {
    stream.connect();
  }, [stream, token]);
  useEffect(() => () => stream.disconnect(), [stream]);
}
