import type { EventStream } from './event-stream';

/**
 * The window events that steer the stream: an expired session stops it, the host's focus
 * return and the network coming back reopen it at once, and a visible document reconnects.
 */
export function attachStreamTriggers(stream: EventStream, target: Window = window): () => void {
  const doc = target.document;
  const onUnauthorized = () => stream.disconnect();
  const onReconnect = () => stream.reconnect();
  const onVisibility = () => {
    if (!doc.hidden) stream.connect();
  };
  target.addEventListener('auth:unauthorized', onUnauthorized);
  target.addEventListener('native:resume', onReconnect);
  target.addEventListener('online', onReconnect);
  doc.addEventListener('visibilitychange', onVisibility);
  return () => {
    target.removeEventListener('auth:unauthorized', onUnauthorized);
    target.removeEventListener('native:resume', onReconnect);
    target.removeEventListener('online', onReconnect);
    doc.removeEventListener('visibilitychange', onVisibility);
  };
}
