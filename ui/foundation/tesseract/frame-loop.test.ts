import {
  AMBIENT_MAX_INTERVAL_MS, AMBIENT_MIN_INTERVAL_MS, AMBIENT_SHARE, FrameLoop, INPUT_YIELD_MS, UNFOCUSED_PAUSE_MS,
  type FrameClock, type FrameNeed,
} from './frame-loop';

/**
 * Fake time: display frames every 16 ms (or later, when a drawn frame costs more), timers at
 * their due time. A drawn frame advances time by its cost.
 */
class FakeDisplay implements FrameClock {
  time = 0;
  pending = false;
  private frames = new Map<number, (now: number) => void>();
  private timers = new Map<number, { at: number; run: () => void }>();
  private nextId = 1;
  busyUntil = 0;

  now = () => this.time;
  requestFrame = (callback: (now: number) => void) => {
    const id = this.nextId++;
    this.frames.set(id, callback);
    return id;
  };
  cancelFrame = (id: number) => void this.frames.delete(id);
  setTimer = (run: () => void, ms: number) => {
    const id = this.nextId++;
    this.timers.set(id, { at: this.time + ms, run });
    return id;
  };
  clearTimer = (id: number) => void this.timers.delete(id);
  inputPending = () => this.pending;

  /** Runs the display for `ms`. */
  run(ms: number): void {
    const end = this.time + ms;
    let vsync = Math.ceil(this.time / 16) * 16;
    while (this.time < end) {
      const nextTimer = Math.min(...[...this.timers.values()].map((t) => t.at), Infinity);
      const nextFrame = this.frames.size > 0 ? Math.max(vsync, Math.ceil(this.busyUntil / 16) * 16) : Infinity;
      const at = Math.min(nextTimer, nextFrame);
      if (at > end) break;
      this.time = Math.max(this.time, at);
      if (at === nextTimer) {
        const [id, timer] = [...this.timers.entries()].find(([, t]) => t.at === nextTimer)!;
        this.timers.delete(id);
        timer.run();
      } else {
        const callbacks = [...this.frames.values()];
        this.frames.clear();
        vsync = this.time + 16;
        for (const callback of callbacks) callback(this.time);
      }
    }
    this.time = end;
  }
}

function setup(costMs = 2) {
  const display = new FakeDisplay();
  const needs: FrameNeed[] = [];
  const drawn: number[] = [];
  const measured: number[] = [];
  let minInterval = 0;
  const loop = new FrameLoop(
    {
      draw: (now) => {
        drawn.push(now);
        // Work the script sees, then rendering it does not: the next display frame comes late.
        display.time += Math.min(costMs, 2);
        display.busyUntil = now + costMs;
        return needs.shift() ?? 'still';
      },
      measured: (ms) => measured.push(ms),
      minIntervalMs: () => minInterval,
    },
    display,
  );
  return {
    display, loop, drawn, measured,
    want: (...next: FrameNeed[]) => needs.push(...next),
    setMinInterval: (ms: number) => (minInterval = ms),
  };
}

describe('on-demand frames', () => {
  it('draws nothing while nothing changes, and one frame per change', () => {
    const { display, loop, drawn } = setup();
    display.run(1000);
    expect(drawn).toEqual([]);
    loop.invalidate();
    loop.invalidate();
    display.run(1000);
    expect(drawn).toHaveLength(1);
  });

  it('draws every display frame while something moves, then stops', () => {
    const { display, loop, drawn, want } = setup();
    want(...Array<FrameNeed>(9).fill('continuous'));
    loop.invalidate();
    display.run(1000);
    expect(drawn).toHaveLength(10);
    expect(drawn[9] - drawn[0]).toBe(9 * 16);
  });

  it('keeps continuous frames apart at a capped frame rate', () => {
    const { display, loop, drawn, want, setMinInterval } = setup();
    setMinInterval(1000 / 30 - 4);
    want(...Array<FrameNeed>(5).fill('continuous'));
    loop.invalidate();
    display.run(1000);
    const gaps = drawn.slice(1).map((t, i) => t - drawn[i]);
    expect(gaps).toEqual(gaps.map(() => 32));
  });

  it.each([
    { cost: 2, interval: AMBIENT_MIN_INTERVAL_MS },
    { cost: 40, interval: 40 / AMBIENT_SHARE },
  ])('spaces ambient frames of $cost ms so their work stays within the idle budget', ({ cost, interval }) => {
    const { display, loop, drawn, want } = setup(cost);
    want(...Array<FrameNeed>(200).fill('ambient'));
    loop.invalidate();
    display.run(20_000);
    const gaps = drawn.slice(3).map((t, i) => t - drawn[i + 2]);
    expect(Math.min(...gaps)).toBeGreaterThanOrEqual(interval * 0.9 - 16);
    expect(drawn.length * Math.max(cost, 16)).toBeLessThanOrEqual(20_000 * Math.max(AMBIENT_SHARE, 16 / AMBIENT_MIN_INTERVAL_MS) * 1.1);
  });

  it('stops ambient motion when frames cost more than the budget allows, but still answers changes', () => {
    const { display, loop, drawn, want } = setup(AMBIENT_MAX_INTERVAL_MS * AMBIENT_SHARE * 2);
    want(...Array<FrameNeed>(100).fill('ambient'));
    loop.invalidate();
    display.run(30_000);
    const settled = drawn.length;
    display.run(60_000);
    expect(drawn.length).toBe(settled);
    loop.invalidate();
    display.run(2000);
    expect(drawn.length).toBe(settled + 1);
  });

  it('reports the cost of a frame the display could not hide', () => {
    const { display, loop, measured } = setup(90);
    loop.invalidate();
    display.run(1000);
    expect(measured).toEqual([96]); // the next display frame after 90 ms of rendering
  });

  it('draws nothing while hidden, and catches up once when shown', () => {
    const { display, loop, drawn, want } = setup();
    want(...Array<FrameNeed>(1000).fill('continuous'));
    loop.invalidate();
    display.run(100);
    loop.setHidden(true);
    const before = drawn.length;
    loop.invalidate();
    display.run(5000);
    expect(drawn.length).toBe(before);
    loop.setHidden(false);
    display.run(50);
    expect(drawn.length).toBeGreaterThan(before);
  });

  it('stops ambient motion after the window has been unfocused for long, and resumes on focus', () => {
    const { display, loop, drawn, want } = setup();
    want(...Array<FrameNeed>(10_000).fill('ambient'));
    loop.invalidate();
    loop.setFocused(false);
    display.run(UNFOCUSED_PAUSE_MS + 1000);
    const paused = drawn.length;
    display.run(30_000);
    expect(drawn.length).toBe(paused);
    loop.setFocused(true);
    display.run(1000);
    expect(drawn.length).toBeGreaterThan(paused);
  });

  it('puts a frame off while input waits, so the input is answered first', () => {
    const { display, loop, drawn, want } = setup();
    want(...Array<FrameNeed>(1000).fill('continuous'));
    loop.invalidate();
    display.run(100);
    loop.noteInput();
    const inputAt = display.time;
    display.run(200);
    expect(drawn.filter((t) => t > inputAt && t < inputAt + INPUT_YIELD_MS)).toEqual([]);
    expect(drawn.at(-1)).toBeGreaterThan(inputAt + INPUT_YIELD_MS);

    display.pending = true;
    const held = drawn.length;
    display.run(200);
    expect(drawn.length).toBe(held);
    display.pending = false;
    display.run(50);
    expect(drawn.length).toBeGreaterThan(held);
  });
});
