const WINDOW_FRAMES = 90;
const SLOW_FRAME_MS = 28;
const STEPS = [1, 0.75];

/** Initial pixel ratio for the 3D canvas. */
export const initialPixelRatio = (devicePixelRatio: number, compact: boolean): number =>
  Math.min(devicePixelRatio || 1, compact ? 1.25 : 1.5);

/** Effects canvas pixel ratio. */
export const effectsPixelRatio = (devicePixelRatio: number, width: number): number =>
  Math.min(devicePixelRatio || 1, width < 700 ? 1.25 : 1.5);

/**
 * Watches frame work time and lowers the pixel ratio on slow machines:
 * every 90 measured frames, an average of 28 ms or more steps down (to 1, then 0.75).
 */
export class FrameBudget {
  private frames = 0;
  private total = 0;
  private step = 0;

  constructor(private ratio: number) {}

  get pixelRatio(): number {
    return this.ratio;
  }

  /** Records one frame's work; returns the new pixel ratio when it changed, else null. */
  record(workMs: number): number | null {
    this.frames++;
    this.total += workMs;
    if (this.frames < WINDOW_FRAMES) return null;
    const average = this.total / this.frames;
    this.frames = 0;
    this.total = 0;
    while (this.step < STEPS.length && average >= SLOW_FRAME_MS) {
      const next = STEPS[this.step++];
      if (next < this.ratio) {
        this.ratio = next;
        return next;
      }
    }
    return null;
  }
}
