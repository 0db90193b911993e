import type { EventHub, LiveEvent } from '../src/events/event-hub';

/** Records what the hub publishes, per user, while still delivering it. */
export function recordEvents(hub: EventHub) {
  const published: { userId: string; event: LiveEvent }[] = [];
  const deliver = hub.publish.bind(hub);
  hub.publish = (userId, event) => {
    published.push({ userId, event });
    deliver(userId, event);
  };
  return {
    /** "TYPE:EVENT" of each event published to `userId` since the last call. */
    take(userId: string): string[] {
      const mine = published.filter((entry) => entry.userId === userId).map(({ event }) => `${event.event_type}:${event.event}`);
      published.length = 0;
      return mine;
    },
  };
}
