import type { StreamStatus } from '../../foundation/live/live-event';

/** What the header says about the assistant: the status poll alone misses a service gone quiet. */
export type AssistantReach = 'online' | 'reconnecting' | 'unavailable';

export const REACH_TEXT: Readonly<Record<AssistantReach, { text: string; tone: 'ok' | 'warn' | 'bad' }>> = {
  online: { text: 'online', tone: 'ok' },
  reconnecting: { text: 'reconectando', tone: 'warn' },
  unavailable: { text: 'indisponível', tone: 'bad' },
};

/**
 * The last status poll (null until it answers) read against the event stream: while the stream is
 * retrying the service is not reachable, whatever the last poll said.
 */
export function assistantReach(online: boolean | null, stream: StreamStatus): AssistantReach | null {
  if (stream === 'degraded') return 'unavailable';
  if (stream === 'reconnecting') return 'reconnecting';
  if (online === null) return null;
  return online ? 'online' : 'unavailable';
}
