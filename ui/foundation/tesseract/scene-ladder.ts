/** How much of the scene a machine draws. */
export interface SceneLevel {
  /** Share of the scene's items drawn (rails and the Núcleo always are). */
  readonly items: number;
  /** Whether the glyph layer is drawn. */
  readonly glyphs: boolean;
  /** Highest pixel ratio of the 3D canvas. */
  readonly pixelRatio: number;
  /** Highest frame rate. */
  readonly fps: number;
  /** The still background instead of the 3D scene. */
  readonly still: boolean;
}

const FULL: SceneLevel = { items: 1, glyphs: true, pixelRatio: Infinity, fps: 60, still: false };

/**
 * The steps down, in order: fewer items and layers first (the scene is bound by its vertices),
 * then a lower resolution, then a lower frame rate, and last the still background.
 */
export const SCENE_LADDER: readonly SceneLevel[] = [
  FULL,
  { ...FULL, items: 0.6 },
  { ...FULL, items: 0.35, glyphs: false },
  { ...FULL, items: 0.35, glyphs: false, pixelRatio: 1 },
  { ...FULL, items: 0.35, glyphs: false, pixelRatio: 0.75 },
  { ...FULL, items: 0.35, glyphs: false, pixelRatio: 0.75, fps: 30 },
  { ...FULL, items: 0.35, glyphs: false, pixelRatio: 0.75, fps: 20 },
  { ...FULL, items: 0, glyphs: false, pixelRatio: 0.75, fps: 20, still: true },
];

/**
 * Where a software rasteriser known at start begins: the still background. Even the lightest 3D
 * step keeps it drawing at a few frames a second with its memory held, and the trial would only
 * walk down to here after seconds of full load; the person can still ask for the full scene.
 */
export const SOFTWARE_START = SCENE_LADDER.length - 1;

/** A frame fits when it costs no more than this, or than one frame at the level's rate when that is longer. */
export const SLOW_FRAME_MS = 28;
export const frameBudgetMs = (level: SceneLevel): number => Math.max(SLOW_FRAME_MS, 1000 / level.fps);

/** Frames measured right after a level is chosen, drawn back to back so the choice is quick. */
export const TRIAL_FRAMES = 3;
/** Frames in each later window. */
export const WINDOW_FRAMES = 30;
/** During a trial, one frame this many times over the budget is enough to step down. */
export const FAR_OVER = 3;

/** Renderer names of software rasterisers, known at start. */
const SOFTWARE_RENDERER = /swiftshader|llvmpipe|softpipe|software|basic render|lavapipe/i;
export const isSoftwareRenderer = (name: string): boolean => SOFTWARE_RENDERER.test(name);

function median(values: readonly number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

/**
 * Steps the scene down until a frame fits its budget, from measured frame costs. After each
 * choice a short trial decides quickly; then windows of frames keep watching. Held (the person
 * asked for the full scene), it stays at the top.
 */
export class SceneLadder {
  private index: number;
  private samples: number[] = [];
  private held = false;
  private inTrial = true;

  constructor(start = 0) {
    this.index = Math.min(Math.max(0, start), SCENE_LADDER.length - 1);
  }

  get level(): SceneLevel {
    return SCENE_LADDER[this.index];
  }

  get step(): number {
    return this.index;
  }

  /** Whether frames should be drawn back to back to finish the trial of the current level. */
  get trying(): boolean {
    return !this.held && !this.level.still && this.inTrial;
  }

  /** Records one frame's cost; returns the new level when the scene stepped down, else null. */
  record(costMs: number): SceneLevel | null {
    if (this.held || this.level.still) return null;
    this.samples.push(costMs);
    const needed = this.inTrial ? TRIAL_FRAMES : WINDOW_FRAMES;
    // A trial frame far over the budget settles it at once: on a slow machine every frame of a trial is long.
    const farOver = this.inTrial && costMs > FAR_OVER * frameBudgetMs(this.level);
    if (this.samples.length < needed && !farOver) return null;
    const slow = farOver || median(this.samples) > frameBudgetMs(this.level);
    this.samples = [];
    this.inTrial = slow;
    if (!slow) return null;
    this.index += 1;
    return this.level;
  }

  /** The way back: the full scene, no more stepping down. */
  hold(): SceneLevel {
    this.held = true;
    this.index = 0;
    this.samples = [];
    return this.level;
  }
}
