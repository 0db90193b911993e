import { attachLiveRefresh } from './live-refresh';
import type { LiveEvent } from './live-event';

function setHidden(hidden: boolean) {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
}

function setup(eventTypes: string[] = ['CARD'], periodMs = 30_000) {
  const listeners = new Set<(e: LiveEvent) => void>();
  let release: (() => void) | null = null;
  const load = vi.fn(
    () =>
      new Promise<void>((resolve) => {
        release = resolve;
      }),
  );
  const detach = attachLiveRefresh({
    load,
    eventTypes,
    periodMs,
    subscribe: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  });
  const send = (event_type: string) => {
    for (const l of listeners) l({ event_type, event: 'X', metadata: {} });
  };
  const finishLoad = async () => {
    release?.();
    release = null;
    await vi.advanceTimersByTimeAsync(0);
  };
  return { load, detach, send, finishLoad, listeners };
}

beforeEach(() => {
  vi.useFakeTimers();
  setHidden(false);
});
afterEach(() => {
  vi.useRealTimers();
  setHidden(false);
});

describe('live refresh', () => {
  it('coalesces five matching events within 100 ms into one load after 350 ms', async () => {
    const t = setup(['CARD']);
    for (let i = 0; i < 5; i += 1) {
      t.send('CARD');
      await vi.advanceTimersByTimeAsync(20);
    }
    expect(t.load).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(350);
    expect(t.load).toHaveBeenCalledTimes(1);
    t.detach();
  });

  it.each([
    ['a listed type', 'CARD', 1],
    ['the synthetic SYNC', 'SYNC', 1],
    ['an unlisted type', 'NOTE', 0],
  ])('reacts to %s', async (_label, type, loads) => {
    const t = setup(['CARD']);
    t.send(type);
    await vi.advanceTimersByTimeAsync(400);
    expect(t.load).toHaveBeenCalledTimes(loads);
    t.detach();
  });

  it.each([['focus'], ['online'], ['native:resume']])('reloads on the window event %s', async (name) => {
    const t = setup();
    window.dispatchEvent(new Event(name));
    await vi.advanceTimersByTimeAsync(350);
    expect(t.load).toHaveBeenCalledTimes(1);
    t.detach();
  });

  it('never runs two loads at once and queues exactly one more run', async () => {
    const t = setup(['CARD']);
    t.send('CARD');
    await vi.advanceTimersByTimeAsync(350);
    expect(t.load).toHaveBeenCalledTimes(1);
    for (let i = 0; i < 3; i += 1) {
      t.send('CARD');
      await vi.advanceTimersByTimeAsync(400);
    }
    expect(t.load).toHaveBeenCalledTimes(1);
    await t.finishLoad();
    await vi.advanceTimersByTimeAsync(350);
    expect(t.load).toHaveBeenCalledTimes(2);
    await t.finishLoad();
    await vi.advanceTimersByTimeAsync(1000);
    expect(t.load).toHaveBeenCalledTimes(2);
    t.detach();
  });

  it('polls on its period only while the document is visible; forced triggers still run when hidden', async () => {
    const t = setup(['CARD'], 1000);
    await vi.advanceTimersByTimeAsync(1350);
    expect(t.load).toHaveBeenCalledTimes(1);
    await t.finishLoad();

    setHidden(true);
    await vi.advanceTimersByTimeAsync(5000);
    expect(t.load).toHaveBeenCalledTimes(1);
    t.send('CARD');
    await vi.advanceTimersByTimeAsync(350);
    expect(t.load).toHaveBeenCalledTimes(2);
    await t.finishLoad();

    setHidden(false);
    document.dispatchEvent(new Event('visibilitychange'));
    await vi.advanceTimersByTimeAsync(350);
    expect(t.load).toHaveBeenCalledTimes(3);
    t.detach();
  });

  it('ignores loader failures and keeps reacting', async () => {
    const load = vi.fn().mockRejectedValueOnce(new Error('down')).mockResolvedValue(undefined);
    let listener: ((e: LiveEvent) => void) | null = null;
    const detach = attachLiveRefresh({
      load,
      eventTypes: ['CARD'],
      subscribe: (l) => {
        listener = l;
        return () => undefined;
      },
    });
    listener!({ event_type: 'CARD', event: 'X', metadata: {} });
    await vi.advanceTimersByTimeAsync(350);
    listener!({ event_type: 'CARD', event: 'X', metadata: {} });
    await vi.advanceTimersByTimeAsync(350);
    expect(load).toHaveBeenCalledTimes(2);
    detach();
  });

  it('stops everything on detach, including a run already scheduled', async () => {
    const t = setup(['CARD'], 1000);
    t.send('CARD');
    t.detach();
    expect(t.listeners.size).toBe(0);
    window.dispatchEvent(new Event('focus'));
    await vi.advanceTimersByTimeAsync(5000);
    expect(t.load).not.toHaveBeenCalled();
  });
});
