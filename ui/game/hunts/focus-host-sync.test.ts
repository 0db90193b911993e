import { createFocusHostSync, type FocusHostPort } from './focus-host-sync';
import type { HuntRecord } from './hunt-record';

const NOW = 1_700_000_000_000;

function record(startedAt: number, plannedMinutes = 20): HuntRecord {
  return { cardId: 'c1', cardName: 'Card', plannedMinutes, startedAt, sessionId: `s${startedAt}`, url: '' };
}

/** A host whose replies arrive in a caller-chosen order, to expose any reordering of calls. */
function fakeHost(granted = true, delays: number[] = []) {
  const state = { deadline: undefined as number | null | undefined, active: undefined as boolean | undefined };
  const calls: string[] = [];
  const errors: unknown[] = [];
  let n = 0;
  const settle = () => new Promise<void>((resolve) => setTimeout(resolve, delays[n++ % Math.max(1, delays.length)] ?? 0));
  const port: FocusHostPort = {
    notificationsGranted: async () => {
      await settle();
      return granted;
    },
    scheduleFocus: async (deadline) => {
      calls.push(`schedule:${deadline}`);
      await settle();
      state.deadline = deadline;
    },
    setFocusWidget: async (active) => {
      calls.push(`widget:${active}`);
      await settle();
      state.active = active;
    },
    reportError: (error) => errors.push(error),
  };
  return { port, state, calls, errors };
}

describe('driving the host from the record', () => {
  it('schedules the planned end and opens the window, then cancels and closes when the hunt ends', async () => {
    const host = fakeHost();
    const sync = createFocusHostSync(host.port, () => NOW);
    await sync(record(NOW));
    expect(host.calls).toEqual([`schedule:${NOW + 20 * 60_000}`, 'widget:true']);
    await sync(null);
    expect(host.calls.slice(2)).toEqual(['schedule:null', 'widget:false']);
  });

  it.each([
    ['without notification permission', false, record(NOW)],
    ['when the planned end has passed', true, record(NOW - 30 * 60_000)],
  ])('still shows the window but sends a null deadline %s', async (_, granted, hunt) => {
    const host = fakeHost(granted);
    await createFocusHostSync(host.port, () => NOW)(hunt);
    expect(host.calls).toEqual(['schedule:null', 'widget:true']);
  });

  it('ends a burst of changes with the host holding the latest values, in call order', async () => {
    vi.useFakeTimers();
    try {
      // Early calls answer slowest: without chaining the first record would land last.
      const host = fakeHost(true, [30, 5, 1, 20, 0, 10]);
      const sync = createFocusHostSync(host.port, () => NOW);
      const burst = [record(NOW), null, record(NOW + 1000, 5), null, record(NOW + 2000, 10)];
      const done = Promise.all(burst.map((hunt) => sync(hunt)));
      await vi.runAllTimersAsync();
      await done;
      expect(host.state).toEqual({ deadline: NOW + 2000 + 10 * 60_000, active: true });
      expect(host.calls).toEqual([
        `schedule:${NOW + 20 * 60_000}`, 'widget:true',
        'schedule:null', 'widget:false',
        `schedule:${NOW + 1000 + 5 * 60_000}`, 'widget:true',
        'schedule:null', 'widget:false',
        `schedule:${NOW + 2000 + 10 * 60_000}`, 'widget:true',
      ]);
    } finally {
      vi.useRealTimers();
    }
  });

  it('reports a refused call and goes on with the window and with later changes', async () => {
    const host = fakeHost();
    host.port.scheduleFocus = async () => {
      throw new Error('Invalid deadline');
    };
    const sync = createFocusHostSync(host.port, () => NOW);
    await sync(record(NOW));
    await sync(null);
    expect(host.errors.map(String)).toEqual(['Error: Invalid deadline', 'Error: Invalid deadline']);
    expect(host.state.active).toBe(false);
  });
});
