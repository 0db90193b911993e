import type { ServerResponse } from 'node:http';

export type LiveEvent = { event_type: string; event: string; metadata: Record<string, unknown> };

type Subscriber = { userId: string; tokenDigest: string; res: ServerResponse };

/** The open event streams, by user: each mutation is written to its owner's streams only. */
export class EventHub {
  private readonly byUser = new Map<string, Set<Subscriber>>();

  /** `record` keeps each published event, so the recent activity can be read back later. */
  constructor(private readonly record: (userId: string, event: LiveEvent) => void = () => undefined) {}

  subscribe(userId: string, tokenDigest: string, res: ServerResponse): () => void {
    const subscriber: Subscriber = { userId, tokenDigest, res };
    let set = this.byUser.get(userId);
    if (!set) this.byUser.set(userId, (set = new Set()));
    set.add(subscriber);
    return () => {
      set.delete(subscriber);
      if (set.size === 0) this.byUser.delete(userId);
    };
  }

  publish(userId: string, event: LiveEvent): void {
    this.record(userId, event);
    const frame = `data: ${JSON.stringify(event)}\n\n`;
    for (const subscriber of this.byUser.get(userId) ?? []) subscriber.res.write(frame);
  }

  /** Tells every stream opened with this token that it is no longer valid, and ends them. */
  expireToken(tokenDigest: string): void {
    for (const set of this.byUser.values()) {
      for (const subscriber of [...set]) {
        if (subscriber.tokenDigest === tokenDigest) endWithExpiry(subscriber.res);
      }
    }
  }

  streamCount(): number {
    let count = 0;
    for (const set of this.byUser.values()) count += set.size;
    return count;
  }

  closeAll(): void {
    for (const set of this.byUser.values()) for (const subscriber of [...set]) subscriber.res.end();
  }
}

export const namedEvent = (name: string, data: unknown) => `event: ${name}\ndata: ${JSON.stringify(data)}\n\n`;

export function endWithExpiry(res: ServerResponse): void {
  res.end(namedEvent('auth-expired', { detail: 'Sessão expirada.' }));
}
