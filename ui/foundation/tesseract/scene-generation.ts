import { CELL, CORRIDORS, NUCLEO_ARM, type CorridorDensity } from './corridors';
import { mulberry32 } from './mulberry32';
import { add, scale, type Vec3 } from './vector-math';

export const STRUCTURE_SEED = 7;
export const GLYPH_SEED = 29;
export const GLYPH_SIZE = 0.24;
const GLYPH_SPACING = 0.15;
const MAX_PIECE = CELL / 2;

export const SegmentKind = { Lattice: 0, Rail: 1, String: 2 } as const;
export type SegmentKind = (typeof SegmentKind)[keyof typeof SegmentKind];

/** Corridor value for items that belong to no corridor. */
export const NO_CORRIDOR = -1;

/** Growable float buffer holding fixed-size records, ready to upload as instance data. */
export class ItemBuffer {
  data: Float32Array;
  count = 0;

  constructor(readonly stride: number, capacity = 1024) {
    this.data = new Float32Array(stride * capacity);
  }

  /** Makes room for one more record and returns its offset in `data`. */
  reserve(): number {
    const at = this.count * this.stride;
    if (at + this.stride > this.data.length) {
      const grown = new Float32Array(this.data.length * 2);
      grown.set(this.data);
      this.data = grown;
    }
    this.count++;
    return at;
  }

  push(...values: number[]): void {
    this.data.set(values, this.reserve());
  }

  /** Lets go of the room grown beyond the last record. */
  trim(): this {
    if (this.data.length > this.count * this.stride) this.data = this.data.slice(0, this.count * this.stride);
    return this;
  }

  /** The used part of the buffer. */
  view(): Float32Array {
    return this.data.subarray(0, this.count * this.stride);
  }

  record(index: number): number[] {
    return Array.from(this.data.subarray(index * this.stride, (index + 1) * this.stride));
  }
}

/** Record layouts (floats per item, in order). */
export const SEGMENT_STRIDE = 14; // a.xyz b.xyz width intensity tint seed kind corridor extra snap
export const DOT_STRIDE = 9; // position.xyz size intensity tint seed corridor snap
export const GLYPH_STRIDE = 13; // position.xyz direction.xyz intensity tint seed glyphSeed corridor extra snap

export interface TesseractScene {
  readonly segments: ItemBuffer;
  readonly dots: ItemBuffer;
  readonly glyphs: ItemBuffer;
  readonly compact: boolean;
  /** Half extent of the lattice box, in units. */
  readonly gridHalf: number;
  readonly corridorLength: number;
}

interface StringLook {
  width: number;
  intensity: number;
  tint: number;
  kind: SegmentKind;
  corridor: number;
  extra: boolean;
  snap: boolean;
}

const AXES: readonly Vec3[] = [
  [1, 0, 0],
  [0, 1, 0],
  [0, 0, 1],
];

/** The two unit axes across a direction, in a fixed order. */
function crossAxes(direction: Vec3): [Vec3, Vec3] {
  const along = direction.findIndex((c) => c !== 0);
  const others = [0, 1, 2].filter((i) => i !== along);
  return [AXES[others[0]], AXES[others[1]]];
}

export interface SceneOptions {
  readonly compact: boolean;
  readonly density: CorridorDensity;
}

/** Builds the whole tesseract. Same inputs, same scene: both generators have fixed seeds. */
export function generateScene(options: SceneOptions): TesseractScene {
  const steps = sceneSteps(options);
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
  }
}

/**
 * Builds the tesseract in slices, giving the page back between them (`pause`), so input and
 * painting are never held up by the whole build at once.
 */
export async function generateSceneInSlices(options: SceneOptions, pause: () => Promise<void>): Promise<TesseractScene> {
  const steps = sceneSteps(options);
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
    await pause();
  }
}

/** The build, one slice (a phase, or one wall of a corridor) per step. */
function* sceneSteps(options: SceneOptions): Generator<void, TesseractScene> {
  const { compact, density } = options;
  const rand = mulberry32(STRUCTURE_SEED);
  const glyphRand = mulberry32(GLYPH_SEED);
  const range = (lo: number, hi: number) => lo + rand() * (hi - lo);
  const pick = (n: number) => Math.floor(rand() * n);

  const segments = new ItemBuffer(SEGMENT_STRIDE, 65536);
  const dots = new ItemBuffer(DOT_STRIDE, 2048);
  const glyphs = new ItemBuffer(GLYPH_STRIDE, 32768);
  const flag = (b: boolean) => (b ? 1 : 0);

  const lowCell = compact ? -4 : -5; // cross positions lowCell..-lowCell-1
  const gridHalf = -lowCell * CELL;
  const cellCentre = (i: number) => (i + 0.5) * CELL;

  function addGlyphs(a: Vec3, direction: Vec3, length: number, probability: number, look: StringLook) {
    if (glyphRand() > probability) return;
    const fit = Math.floor(length / GLYPH_SPACING);
    const count = Math.min(fit, 6 + Math.floor(glyphRand() * 16));
    if (fit < 4) return;
    const start = glyphRand() * (length - (count - 1) * GLYPH_SPACING);
    const intensity = 0.45 + glyphRand() * 0.55;
    const [dx, dy, dz] = direction;
    for (let k = 0; k < count; k++) {
      const keep = glyphRand() < 0.86;
      const glyphSeed = glyphRand();
      if (!keep) continue;
      const along = start + k * GLYPH_SPACING;
      const o = glyphs.reserve();
      const g = glyphs.data;
      g[o] = a[0] + dx * along; g[o + 1] = a[1] + dy * along; g[o + 2] = a[2] + dz * along;
      g[o + 3] = dx; g[o + 4] = dy; g[o + 5] = dz;
      g[o + 6] = intensity; g[o + 7] = look.tint; g[o + 8] = (glyphSeed * 977) % 1; g[o + 9] = glyphSeed;
      g[o + 10] = look.corridor; g[o + 11] = flag(look.extra); g[o + 12] = flag(look.snap);
    }
  }

  /** One string from `a` along `direction`, cut into pieces of at most half a cell. */
  function addString(a: Vec3, direction: Vec3, length: number, look: StringLook, glyphProbability = 0) {
    const seed = rand();
    const pieces = Math.max(1, Math.ceil(length / MAX_PIECE - 1e-9));
    const [dx, dy, dz] = direction;
    const piece = length / pieces;
    for (let i = 0; i < pieces; i++) {
      const s0 = piece * i;
      const s1 = piece * (i + 1);
      const o = segments.reserve();
      const d = segments.data;
      d[o] = a[0] + dx * s0; d[o + 1] = a[1] + dy * s0; d[o + 2] = a[2] + dz * s0;
      d[o + 3] = a[0] + dx * s1; d[o + 4] = a[1] + dy * s1; d[o + 5] = a[2] + dz * s1;
      d[o + 6] = look.width; d[o + 7] = look.intensity; d[o + 8] = look.tint; d[o + 9] = seed;
      d[o + 10] = look.kind; d[o + 11] = look.corridor; d[o + 12] = flag(look.extra); d[o + 13] = flag(look.snap);
    }
    if (glyphProbability > 0) addGlyphs(a, direction, length, glyphProbability, look);
  }

  const lattice: StringLook = {
    width: 0.65, intensity: 0.1, tint: 0.16, kind: SegmentKind.Lattice,
    corridor: NO_CORRIDOR, extra: false, snap: true,
  };
  // 1. Lattice: one-cell segments through the cell centres along each axis.
  for (let axis = 0; axis < 3; axis++) {
    const [u, v] = crossAxes(AXES[axis]);
    for (let i = lowCell; i < -lowCell; i++) {
      for (let j = lowCell; j < -lowCell; j++) {
        for (let k = lowCell; k <= -lowCell; k++) {
          const start = add(add(scale(u, cellCentre(i)), scale(v, cellCentre(j))), scale(AXES[axis], (k - 0.5) * CELL));
          addString(start, AXES[axis], CELL, lattice);
        }
      }
    }
  }

  yield;

  // 2. Free dots.
  const freeDots = compact ? 380 : 700;
  const cellIndex = () => lowCell + pick(-2 * lowCell);
  for (let n = 0; n < freeDots; n++) {
    const onCentre = rand() < 0.35;
    const position: Vec3 = onCentre
      ? [cellCentre(cellIndex()), cellCentre(cellIndex()), cellCentre(cellIndex())]
      : [range(-gridHalf, gridHalf), range(-gridHalf, gridHalf), range(-gridHalf, gridHalf)];
    const tint = rand() < 0.3 ? 0.8 : 0.1;
    dots.push(...position, onCentre ? 1.9 : 1.2, onCentre ? 0.9 : 0.45, tint, rand(), NO_CORRIDOR, 1);
  }

  yield;

  // 3. Free strings.
  const freeStrings = compact ? 500 : 1100;
  for (let n = 0; n < freeStrings; n++) {
    const axis = AXES[pick(3)];
    const [u, v] = crossAxes(axis);
    let cu = cellCentre(cellIndex());
    let cv = cellCentre(cellIndex());
    const offset = (rand() - 0.5) * CELL;
    if (rand() < 0.5) cu += offset;
    else cv += offset;
    const along = range(-gridHalf, gridHalf);
    const length = range(0.3, 1.9) * CELL;
    const intensity = range(0.1, 0.28);
    const tint = rand() < 0.25 ? 0.9 : 0.15;
    const start = add(add(scale(u, cu), scale(v, cv)), scale(axis, along));
    addString(start, axis, length, {
      width: 0.55, intensity, tint, kind: SegmentKind.String, corridor: NO_CORRIDOR, extra: false, snap: true,
    }, 0.15);
  }

  yield;

  // 4. Corridors.
  const cells = compact ? 9 : 12;
  const half = CELL / 2;
  const corridorEnd = half + cells * CELL;
  const wallTint = () => (rand() < 0.28 ? range(0.85, 1) : range(0, 0.25));
  for (const [arm, corridor] of CORRIDORS.entries()) {
    const d = corridor.direction;
    const [u, v] = crossAxes(d);
    const at = (along: number, cu: number, cv: number): Vec3 =>
      add(add(scale(d, along), scale(u, cu)), scale(v, cv));
    const wall = (width: number, intensity: number, tint: number, extra: boolean): StringLook => ({
      width, intensity, tint, kind: SegmentKind.String, corridor: arm, extra, snap: false,
    });
    const rail: StringLook = { width: 1.15, intensity: 0.86, tint: 0.28, kind: SegmentKind.Rail, corridor: arm, extra: false, snap: false };
    const ring: StringLook = { ...rail, width: 1, intensity: 0.55, tint: 0.38 };
    const corners: [number, number][] = [[-half, -half], [half, -half], [half, half], [-half, half]];

    for (const [cu, cv] of corners) {
      for (let c = 0; c < cells; c++) addString(at(half + c * CELL, cu, cv), d, CELL, rail);
    }
    for (let r = 0; r <= cells; r++) {
      const along = half + r * CELL;
      for (let e = 0; e < 4; e++) {
        const [cu, cv] = corners[e];
        const [nu, nv] = corners[(e + 1) % 4];
        const edge: Vec3 = nu !== cu ? scale(u, Math.sign(nu - cu)) : scale(v, Math.sign(nv - cv));
        addString(at(along, cu, cv), edge, CELL, ring);
      }
      for (const [cu, cv] of corners) {
        const tint = rand() < 0.5 ? 0.75 : 0.15;
        dots.push(...at(along, cu, cv), 2.4, 0.9, tint, rand(), arm, 0);
      }
    }

    const densityOf = density[corridor.id] ?? 1;
    const longCount = Math.round((compact ? 16 : 32) * densityOf);
    const longAlways = Math.round((compact ? 11 : 20) * densityOf);
    const crossCount = Math.round((compact ? 6 : 12) * densityOf);
    const crossAlways = Math.round((compact ? 4 : 8) * densityOf);
    const ladders = compact ? 1 : 2;
    // Walls: (normal axis, sign); the wall's own across axis is the other cross axis.
    const walls: [Vec3, number, Vec3][] = [[u, half, v], [u, -half, v], [v, half, u], [v, -half, u]];
    for (const [normal, side, across] of walls) {
      const onWall = (along: number, a: number): Vec3 => add(add(scale(d, along), scale(normal, side)), scale(across, a));
      for (let c = 0; c < cells; c++) {
        const cellStart = half + c * CELL;
        for (let s = 0; s < longCount; s++) {
          const extra = s >= longAlways;
          const acrossAt = (rand() - 0.5) * CELL * 0.98;
          const start = cellStart + rand() * CELL;
          const r = rand();
          const length = Math.min(CELL * (0.25 + r * r * 2.6), corridorEnd - start);
          const bright = rand() < (extra ? 1 / 8 : 1 / 25);
          const width = bright ? 1 : range(0.6, 0.95);
          const w = rand();
          const intensity = bright ? 0.9 : 0.15 + w * w * 0.6;
          addString(onWall(start, acrossAt), d, length, wall(width, intensity, wallTint(), extra), compact ? 0.09 : 0.13);
        }
        for (let s = 0; s < crossCount; s++) {
          const extra = s >= crossAlways;
          const along = cellStart + rand() * CELL;
          const length = Math.max(0.05, rand() * 0.8) * CELL;
          const from = -half + rand() * (CELL - length);
          const width = range(0.55, 0.9);
          const intensity = range(0.14, 0.54);
          addString(onWall(along, from), across, length, wall(width, intensity, wallTint(), extra), compact ? 0.1 : 0.15);
        }
        for (let l = 0; l < ladders; l++) {
          const extra = l > 0;
          const bars = 8 + pick(16);
          const barLength = range(0.06, 0.18) * CELL;
          const intensity = range(0.22, 0.58);
          const tint = wallTint();
          const along = cellStart + rand() * (CELL - bars * 0.09);
          const centre = (rand() - 0.5) * CELL * 0.8;
          const bar = wall(0.6, intensity, tint, extra);
          for (let b = 0; b < bars; b++) {
            const length = barLength * (1 + (rand() * 2 - 1) * 0.6);
            addString(onWall(along + b * 0.09, centre - length / 2), across, length, bar);
          }
        }
      }
      yield;
    }
    const dotsPerCell = compact ? 5 : 9;
    for (let c = 0; c < cells; c++) {
      for (let n = 0; n < dotsPerCell; n++) {
        const position = at(half + (c + rand()) * CELL, (rand() - 0.5) * CELL, (rand() - 0.5) * CELL);
        const size = range(1.2, 3.2);
        const intensity = range(0.5, 1.4);
        const tint = rand() < 0.3 ? 0.75 : 0.15;
        dots.push(...position, size, intensity, tint, rand(), arm, 0);
      }
    }
  }

  // 5. The Núcleo: the twelve edges of the central cube.
  const nucleo: StringLook = {
    width: 1.2, intensity: 0.78, tint: 0.5, kind: SegmentKind.Rail, corridor: NUCLEO_ARM, extra: false, snap: false,
  };
  for (let axis = 0; axis < 3; axis++) {
    const [u, v] = crossAxes(AXES[axis]);
    for (const su of [-half, half]) {
      for (const sv of [-half, half]) {
        addString(add(add(scale(u, su), scale(v, sv)), scale(AXES[axis], -half)), AXES[axis], CELL, nucleo);
      }
    }
  }

  return { segments: segments.trim(), dots: dots.trim(), glyphs: glyphs.trim(), compact, gridHalf, corridorLength: corridorEnd };
}
