import { createRedrawPacer, type PacerClock } from './redraw-pacer';

/** A clock whose frames and timers run only when the test says so. */
function manualClock() {
  let time = 0;
  let frames: (() => void)[] = [];
  let timers: { at: number; callback: () => void }[] = [];
  const clock: PacerClock = {
    now: () => time,
    frame: (callback) => void frames.push(callback),
    wait: (callback, ms) => void timers.push({ at: time + ms, callback }),
  };
  const advance = (ms: number) => {
    time += ms;
    const due = timers.filter((timer) => timer.at <= time);
    timers = timers.filter((timer) => timer.at > time);
    due.forEach((timer) => timer.callback());
  };
  const frame = () => {
    const now = frames;
    frames = [];
    now.forEach((callback) => callback());
  };
  return { clock, advance, frame };
}

describe('redraw pacing', () => {
  it('draws once per frame however many requests came in', () => {
    const { clock, frame } = manualClock();
    const draw = vi.fn();
    const pacer = createRedrawPacer(draw, 40, clock);
    for (let i = 0; i < 50; i += 1) pacer.request();
    frame();
    expect(draw).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['a cheap draw: the minimum gap', 5, 40],
    ['a costly draw: twice its cost', 60, 120],
  ])('spaces the next draw after %s', (_case, cost, gap) => {
    const { clock, frame, advance } = manualClock();
    const draw = vi.fn();
    const pacer = createRedrawPacer(draw, 40, clock);
    pacer.request();
    frame(); // first draw at t=0
    advance(cost); // rendered and painted `cost` ms later
    frame();
    advance(0);
    pacer.request();
    frame();
    advance(gap - cost - 1);
    frame();
    expect(draw).toHaveBeenCalledTimes(1);
    advance(1);
    frame();
    expect(draw).toHaveBeenCalledTimes(2);
  });
});
