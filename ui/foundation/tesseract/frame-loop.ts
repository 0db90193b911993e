/** What a drawn frame asks for next. */
export type FrameNeed =
  /** Something moves on its own (a flight, an intro, tiles in the air): draw every frame. */
  | 'continuous'
  /** Only ambient motion (pulses, sway, the orbit): draw now and then, within the idle budget. */
  | 'ambient'
  /** Nothing moves: draw again only when something changes. */
  | 'still';

/** The browser's timing services, replaced by fake time in tests. */
export interface FrameClock {
  now(): number;
  requestFrame(callback: (now: number) => void): number;
  cancelFrame(handle: number): void;
  setTimer(callback: () => void, ms: number): number;
  clearTimer(handle: number): void;
  /** True when the browser already holds input that has not been handled. */
  inputPending(): boolean;
}

interface InputPendingScheduling {
  isInputPending?: () => boolean;
}

export const browserClock: FrameClock = {
  now: () => performance.now(),
  requestFrame: (callback) => requestAnimationFrame(callback),
  cancelFrame: (handle) => cancelAnimationFrame(handle),
  setTimer: (callback, ms) => window.setTimeout(callback, ms),
  clearTimer: (handle) => window.clearTimeout(handle),
  inputPending: () =>
    ((navigator as Navigator & { scheduling?: InputPendingScheduling }).scheduling?.isInputPending?.() ?? false),
};

/** Share of wall time ambient frames may take: 50 ms of work per second. */
export const AMBIENT_SHARE = 0.05;
/** Ambient motion never runs faster than this, however cheap a frame is. */
export const AMBIENT_MIN_INTERVAL_MS = 1000 / 15;
/** Frames costing more than this make ambient motion stop: the scene holds still until something changes. */
export const AMBIENT_MAX_INTERVAL_MS = 4000;
/** After this long without window focus, ambient motion stops. */
export const UNFOCUSED_PAUSE_MS = 30_000;
/** How long a frame waits after input, so the browser paints the input's answer first. */
export const INPUT_YIELD_MS = 50;
/** Below this, a frame interval is taken as the display's own pace, not the frame's cost. */
const DISPLAY_INTERVAL_MS = 20;

export interface FrameLoopOptions {
  /** Draws one frame; `dt` is the real time since the previous drawn frame, in seconds (0 on the first). */
  draw(now: number, dt: number): FrameNeed;
  /** One frame's measured cost in ms (what the display could not hide: work, or the wait for the next frame). */
  measured?(costMs: number): void;
  /** Continuous frames are spaced at least this far apart (a lower frame rate on slow machines). */
  minIntervalMs?(): number;
}

/**
 * Draws the scene only when something asks for it. Continuous motion draws every display frame
 * (or at the capped rate); ambient motion draws at a rate that keeps its work within a small
 * share of the time, from the measured cost of a frame; nothing is drawn while the document is
 * hidden, and ambient motion stops after the window has been unfocused for long. Input always
 * comes first: a frame that would start while input waits is put off.
 */
export class FrameLoop {
  private frame = 0;
  private timer = 0;
  private lastDrawn: number | null = null;
  private drawnAt: number | null = null;
  private need: FrameNeed = 'still';
  private dirty = false;
  private hidden = false;
  private blurredAt: number | null = null;
  private inputAt = -Infinity;
  private cost = 0;
  private work = 0;
  private stopped = false;

  constructor(
    private readonly options: FrameLoopOptions,
    private readonly clock: FrameClock = browserClock,
  ) {}

  /** Something changed: draw one frame soon. */
  invalidate(): void {
    this.dirty = true;
    this.plan();
  }

  /** The estimated cost of one frame, ms. */
  get frameCost(): number {
    return this.cost;
  }

  /** The wait between ambient frames for the current frame cost. */
  get ambientIntervalMs(): number {
    return Math.max(AMBIENT_MIN_INTERVAL_MS, this.cost / AMBIENT_SHARE);
  }

  /** The last frame's need (for tests and benchmarks). */
  get currentNeed(): FrameNeed {
    return this.need;
  }

  setHidden(hidden: boolean): void {
    this.hidden = hidden;
    if (hidden) this.cancel();
    else this.invalidate();
  }

  setFocused(focused: boolean): void {
    this.blurredAt = focused ? null : this.clock.now();
    if (focused) this.plan();
  }

  /** A key, click or touch arrived: the next frame yields to it. */
  noteInput(): void {
    this.inputAt = this.clock.now();
  }

  stop(): void {
    this.stopped = true;
    this.cancel();
  }

  private cancel(): void {
    if (this.frame) this.clock.cancelFrame(this.frame);
    if (this.timer) this.clock.clearTimer(this.timer);
    this.frame = 0;
    this.timer = 0;
  }

  private ambientPaused(now: number): boolean {
    return (this.blurredAt !== null && now - this.blurredAt >= UNFOCUSED_PAUSE_MS) || this.cost / AMBIENT_SHARE > AMBIENT_MAX_INTERVAL_MS;
  }

  /** Decides when the next frame runs, if at all. */
  private plan(): void {
    if (this.stopped || this.hidden || this.frame) return;
    const now = this.clock.now();
    let wait: number;
    if (this.dirty || this.need === 'continuous') {
      wait = this.need === 'continuous' && !this.dirty ? this.sinceLast(now, this.options.minIntervalMs?.() ?? 0) : 0;
    } else if (this.need === 'ambient' && !this.ambientPaused(now)) {
      wait = this.sinceLast(now, this.ambientIntervalMs);
    } else {
      return;
    }
    wait = Math.max(wait, this.inputAt + INPUT_YIELD_MS - now);
    if (wait <= 1) {
      if (this.timer) this.clock.clearTimer(this.timer);
      this.timer = 0;
      this.frame = this.clock.requestFrame(this.onFrame);
    } else if (!this.timer) {
      this.timer = this.clock.setTimer(this.onTimer, wait);
    }
  }

  private sinceLast(now: number, interval: number): number {
    return this.lastDrawn === null ? 0 : this.lastDrawn + interval - now;
  }

  private readonly onTimer = () => {
    this.timer = 0;
    this.plan();
  };

  private readonly onFrame = (now: number) => {
    this.frame = 0;
    if (this.stopped || this.hidden) return;
    this.measure(now);
    if (this.clock.inputPending() || now < this.inputAt + INPUT_YIELD_MS) {
      this.plan();
      return;
    }
    const dt = this.lastDrawn === null ? 0 : (now - this.lastDrawn) / 1000;
    const started = this.clock.now();
    this.dirty = false;
    this.need = this.options.draw(now, dt);
    this.lastDrawn = now;
    this.drawnAt = now;
    this.work = this.clock.now() - started;
    this.plan();
    // A frame is followed by one more display frame even when nothing moves: its arrival tells
    // what the drawn frame really cost, including the rendering the script does not see.
    if (!this.frame && !this.stopped && !this.hidden) this.frame = this.clock.requestFrame(this.onProbe);
  };

  private readonly onProbe = (now: number) => {
    this.frame = 0;
    this.measure(now);
    this.plan();
  };

  /**
   * A frame costs its script work, or the time until the next display frame when that is longer
   * than the display's own pace (the rendering the script does not see).
   */
  private measure(now: number): void {
    if (this.drawnAt === null) return;
    const interval = now - this.drawnAt;
    this.drawnAt = null;
    const sample = Math.max(this.work, interval >= DISPLAY_INTERVAL_MS ? interval : 0);
    this.cost = this.cost ? 0.7 * this.cost + 0.3 * sample : sample;
    this.options.measured?.(sample);
  }
}
