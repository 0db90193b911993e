const nextFrame = (callback: () => void) =>
  typeof requestAnimationFrame === 'function' ? requestAnimationFrame(() => callback()) : setTimeout(callback, 16);

export interface PacerClock {
  now(): number;
  frame(callback: () => void): void;
  wait(callback: () => void, ms: number): void;
}

const browserClock: PacerClock = { now: () => performance.now(), frame: nextFrame, wait: (callback, ms) => setTimeout(callback, ms) };

/**
 * Coalesces redraw requests: at most one draw per frame, and draws spaced so that drawing takes
 * at most about half of the time. A long answer costs more to draw, so it is drawn less often,
 * and a fast stream never turns into back-to-back redraws.
 */
export function createRedrawPacer(draw: () => void, minGapMs = 40, clock: PacerClock = browserClock) {
  let scheduled = false;
  let earliest = 0;
  const run = () => {
    const left = earliest - clock.now();
    if (left > 0) {
      clock.wait(() => clock.frame(run), left);
      return;
    }
    scheduled = false;
    const started = clock.now();
    earliest = started + minGapMs;
    draw();
    // Just after the next frame the draw has been rendered, laid out and painted: that is its cost.
    clock.frame(() =>
      clock.wait(() => {
        earliest = Math.max(earliest, started + 2 * (clock.now() - started));
      }, 0),
    );
  };
  return {
    request() {
      if (scheduled) return;
      scheduled = true;
      clock.frame(run);
    },
  };
}
