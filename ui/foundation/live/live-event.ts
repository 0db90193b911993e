/** One message of the service's event stream. */
export interface LiveEvent {
  event_type: string;
  event: string;
  metadata: Record<string, unknown>;
}

/** Emitted by the client itself each time the stream becomes live again, so every page reloads once. */
export const SYNC_EVENT: LiveEvent = {
  event_type: 'SYNC',
  event: 'REQUIRED',
  metadata: { reason: 'connected' },
};

export type StreamStatus = 'off' | 'connecting' | 'live' | 'reconnecting' | 'degraded';

/** Parses one unnamed stream message; anything that is not an event object is dropped (null). */
export function parseLiveEvent(text: string): LiveEvent | null {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
  const record = value as Record<string, unknown>;
  if (typeof record.event_type !== 'string') return null;
  const metadata = record.metadata;
  return {
    event_type: record.event_type,
    event: typeof record.event === 'string' ? record.event : '',
    metadata:
      typeof metadata === 'object' && metadata !== null && !Array.isArray(metadata)
        ? (metadata as Record<string, unknown>)
        : {},
  };
}
