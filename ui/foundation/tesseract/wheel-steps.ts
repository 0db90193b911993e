export const STEP_THRESHOLD = 180;
const WHEEL_PAUSE_MS = 260;
const STEP_GAP_MS = 720;
const LINE_DELTA = 30;
/**
 * The smallest travel one mouse-wheel notch reports in a single event: WebKitGTK sends 40 px,
 * Chromium 100 to 120 px, line-mode browsers 3 lines. Trackpads send a stream of events of a few
 * pixels each, which add up to the threshold instead.
 */
const NOTCH_MIN_PX = 40;
const SWIPE_MIN_PX = 60;
const SWIPE_RATIO = 1.4;
const SWIPE_MAX_MS = 700;

/** Turns wheel movement into ±1 steps: each deliberate notch, or a trackpad's travel past the threshold. */
export class WheelStepper {
  private sum = 0;
  private lastWheelAt = -Infinity;
  private lastStepAt = -Infinity;

  constructor(private readonly threshold = STEP_THRESHOLD) {}

  /** Feeds one wheel event; returns a step direction or 0. */
  feed(deltaY: number, lineMode: boolean, now: number, flying: boolean): -1 | 0 | 1 {
    if (now - this.lastWheelAt > WHEEL_PAUSE_MS) this.sum = 0;
    this.lastWheelAt = now;
    const travel = lineMode ? deltaY * LINE_DELTA : deltaY;
    this.sum += travel;
    const notch = travel !== 0 && (lineMode || Math.abs(travel) >= NOTCH_MIN_PX);
    if ((!notch && Math.abs(this.sum) <= this.threshold) || now - this.lastStepAt <= STEP_GAP_MS || flying) return 0;
    const direction = (notch ? travel : this.sum) > 0 ? 1 : -1;
    this.sum = 0;
    this.lastStepAt = now;
    return direction;
  }
}

/** One-finger swipe: upward travel steps +1. */
export function swipeStep(dx: number, dy: number, durationMs: number): -1 | 0 | 1 {
  if (Math.abs(dy) <= SWIPE_MIN_PX || Math.abs(dy) <= SWIPE_RATIO * Math.abs(dx) || durationMs >= SWIPE_MAX_MS) return 0;
  return dy < 0 ? 1 : -1;
}
