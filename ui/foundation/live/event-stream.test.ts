import { createEventStream, reconnectDelay, type EventSourceLike } from './event-stream';
import type { LiveEvent, StreamStatus } from './live-event';

class FakeSource implements EventSourceLike {
  onopen: ((event: Event) => void) | null = null;
  onerror: ((event: Event) => void) | null = null;
  onmessage: ((event: MessageEvent) => void) | null = null;
  closed = false;
  private named = new Map<string, (event: MessageEvent) => void>();
  constructor(readonly url: string) {}
  addEventListener(type: string, listener: (event: MessageEvent) => void) {
    this.named.set(type, listener);
  }
  close() {
    this.closed = true;
  }
  open() {
    this.onopen?.(new Event('open'));
  }
  fail() {
    this.onerror?.(new Event('error'));
  }
  message(data: string) {
    this.onmessage?.(new MessageEvent('message', { data }));
  }
  named_(type: string, data: string) {
    this.named.get(type)?.(new MessageEvent(type, { data }));
  }
}

function setup(initialToken: string | null = 'tok-1') {
  let token = initialToken;
  const sources: FakeSource[] = [];
  const expired = vi.fn();
  const stream = createEventStream({
    readToken: () => token,
    streamUrl: () => `http://svc/events/stream?token=${token}`,
    createSource: (url) => {
      const source = new FakeSource(url);
      sources.push(source);
      return source;
    },
    onAuthExpired: expired,
  });
  const statuses: StreamStatus[] = [];
  stream.subscribeStatus((s) => statuses.push(s));
  const events: LiveEvent[] = [];
  return {
    stream,
    sources,
    statuses,
    events,
    expired,
    latest: () => sources[sources.length - 1],
    setToken: (next: string | null) => {
      token = next;
    },
    listen: () => stream.subscribe((e) => events.push(e)),
  };
}

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('reconnection delays', () => {
  it.each([
    [0, 1000],
    [1, 2000],
    [2, 4000],
    [3, 8000],
    [4, 15_000],
    [5, 15_000],
    [12, 15_000],
  ])('attempt %i waits %i ms', (attempts, ms) => {
    expect(reconnectDelay(attempts)).toBe(ms);
  });
});

describe('event stream', () => {
  it('waits 1, 2, 4, 8 then 15 s between failures, and starts again at 1 s after a successful open', () => {
    const t = setup();
    t.stream.connect();
    const gaps: number[] = [];
    for (let i = 0; i < 6; i += 1) {
      const before = t.sources.length;
      t.latest().fail();
      let waited = 0;
      while (t.sources.length === before) {
        vi.advanceTimersByTime(500);
        waited += 500;
      }
      gaps.push(waited);
    }
    expect(gaps).toEqual([1000, 2000, 4000, 8000, 15_000, 15_000]);

    t.latest().open();
    expect(t.stream.getStatus()).toBe('live');
    t.latest().fail();
    vi.advanceTimersByTime(999);
    const count = t.sources.length;
    vi.advanceTimersByTime(1);
    expect(t.sources.length).toBe(count + 1);
  });

  it('keeps one source open at a time and ignores events from closed ones', () => {
    const t = setup();
    t.listen();
    const first = t.latest();
    first.fail();
    vi.advanceTimersByTime(1000);
    expect(first.closed).toBe(true);
    expect(t.sources.filter((s) => !s.closed)).toHaveLength(1);
    first.message(JSON.stringify({ event_type: 'CARD', event: 'MOVED', metadata: {} }));
    first.open();
    expect(t.events).toEqual([]);
    expect(t.stream.getStatus()).toBe('reconnecting');
  });

  it('emits exactly one synthetic SYNC when it becomes live, and none while it stays live', () => {
    const t = setup();
    t.listen();
    t.latest().open();
    t.latest().named_('stream-status', JSON.stringify({ state: 'live' }));
    t.latest().message(JSON.stringify({ event_type: 'CARD', event: 'MOVED', metadata: { id: 1 } }));
    t.latest().fail();
    vi.advanceTimersByTime(1000);
    t.latest().open();
    expect(t.events.map((e) => e.event_type)).toEqual(['SYNC', 'CARD', 'SYNC']);
    expect(t.events[0]).toEqual({ event_type: 'SYNC', event: 'REQUIRED', metadata: { reason: 'connected' } });
    expect(t.statuses).toEqual(['connecting', 'live', 'reconnecting', 'live']);
  });

  it('drops malformed messages without counting them as events', () => {
    const t = setup();
    t.listen();
    t.latest().open();
    for (const bad of ['not json', 'null', '[1]', '42', '{"event":"X"}']) t.latest().message(bad);
    expect(t.events.map((e) => e.event_type)).toEqual(['SYNC']);
  });

  it('reopens a stream that stays silent for 45 seconds', () => {
    const t = setup();
    t.stream.connect();
    const first = t.latest();
    first.open();
    vi.advanceTimersByTime(30_000);
    first.named_('stream-status', JSON.stringify({ state: 'live' }));
    vi.advanceTimersByTime(44_999);
    expect(first.closed).toBe(false);
    vi.advanceTimersByTime(1);
    expect(first.closed).toBe(true);
    expect(t.stream.getStatus()).toBe('reconnecting');
    vi.advanceTimersByTime(1000);
    expect(t.sources).toHaveLength(2);
  });

  it('turns a server "degraded" into reconnecting, then degraded after 15 s, keeping the connection', () => {
    const t = setup();
    t.stream.connect();
    t.latest().open();
    t.latest().named_('stream-status', JSON.stringify({ state: 'degraded' }));
    expect(t.stream.getStatus()).toBe('reconnecting');
    vi.advanceTimersByTime(14_999);
    expect(t.stream.getStatus()).toBe('reconnecting');
    vi.advanceTimersByTime(1);
    expect(t.stream.getStatus()).toBe('degraded');
    expect(t.latest().closed).toBe(false);
    expect(t.sources).toHaveLength(1);
    t.latest().named_('stream-status', JSON.stringify({ state: 'live' }));
    expect(t.stream.getStatus()).toBe('live');
  });

  it('signs out on auth-expired only for the token it was opened with', () => {
    const t = setup();
    t.stream.connect();
    t.latest().open();
    t.setToken('tok-2');
    t.latest().named_('auth-expired', '{}');
    expect(t.expired).not.toHaveBeenCalled();

    t.setToken('tok-1');
    t.latest().named_('auth-expired', '{}');
    expect(t.expired).toHaveBeenCalledTimes(1);
    expect(t.stream.getStatus()).toBe('off');
    expect(t.latest().closed).toBe(true);
    vi.advanceTimersByTime(60_000);
    expect(t.sources).toHaveLength(1);
  });

  it('dispatches auth:unauthorized with status 401 by default', () => {
    const sources: FakeSource[] = [];
    const stream = createEventStream({
      readToken: () => 't',
      streamUrl: () => 'u',
      createSource: (url) => {
        const s = new FakeSource(url);
        sources.push(s);
        return s;
      },
    });
    const seen = vi.fn();
    window.addEventListener('auth:unauthorized', seen);
    stream.connect();
    sources[0].named_('auth-expired', '');
    window.removeEventListener('auth:unauthorized', seen);
    expect((seen.mock.calls[0][0] as CustomEvent).detail).toEqual({ status: 401 });
  });

  it('stops with status off when there is no token, and connect does nothing twice for one token', () => {
    const t = setup(null);
    t.stream.connect();
    expect(t.stream.getStatus()).toBe('off');
    expect(t.sources).toHaveLength(0);

    t.setToken('a');
    t.stream.connect();
    t.stream.connect();
    expect(t.sources).toHaveLength(1);

    t.latest().fail();
    t.stream.connect();
    expect(t.sources).toHaveLength(1);

    // Another account while a retry waits: the retry is dropped and the new token opens at once.
    t.setToken('b');
    t.stream.connect();
    expect(t.sources).toHaveLength(2);
    expect(t.latest().url).toContain('token=b');
    vi.advanceTimersByTime(20_000);
    expect(t.sources).toHaveLength(2);
  });

  it('reconnect resets the attempts; disconnect reports off and stops retrying', () => {
    const t = setup();
    t.stream.connect();
    for (let i = 0; i < 3; i += 1) {
      t.latest().fail();
      vi.advanceTimersByTime(15_000);
    }
    t.stream.reconnect();
    expect(t.stream.getStatus()).toBe('connecting');
    const count = t.sources.length;
    t.latest().fail();
    vi.advanceTimersByTime(1000);
    expect(t.sources.length).toBe(count + 1);

    t.stream.disconnect();
    expect(t.stream.getStatus()).toBe('off');
    expect(t.latest().closed).toBe(true);
    vi.advanceTimersByTime(60_000);
    expect(t.sources.length).toBe(count + 1);

    t.setToken(null);
    t.stream.connect();
    t.stream.reconnect();
    expect(t.stream.getStatus()).toBe('off');
  });

  it('schedules a retry when the source cannot be created', () => {
    let calls = 0;
    const stream = createEventStream({
      readToken: () => 't',
      streamUrl: () => 'u',
      createSource: (url) => {
        calls += 1;
        if (calls === 1) throw new Error('blocked');
        return new FakeSource(url);
      },
    });
    stream.connect();
    expect(stream.getStatus()).toBe('reconnecting');
    vi.advanceTimersByTime(1000);
    expect(calls).toBe(2);
  });
});
