import { mulberry32 } from './mulberry32';
import type { Vec3 } from './vector-math';

export interface AmbientItem {
  readonly position: Vec3;
  /** 0..1 share of the item's light. */
  readonly weight: number;
}

const LOOP_SECONDS = 90;
const MOTE_BOX = 40;

/** Fixed per-tile offsets so the river keeps its shape from frame to frame. */
function offsets(count: number, seed: number): Float32Array {
  const rand = mulberry32(seed);
  const out = new Float32Array(count * 4);
  for (let i = 0; i < out.length; i++) out[i] = rand();
  return out;
}

/** A sinuous closed path through the lattice, s in [0, 1). */
export function riverPath(s: number): Vec3 {
  const a = s * Math.PI * 2;
  return [55 * Math.sin(a), 10 * Math.sin(3 * a), 38 * Math.cos(a) + 15 * Math.sin(2 * a)];
}

/** The river's tiles and the drifting motes around the camera, as world points. */
export class AmbientFlow {
  private readonly river: Float32Array;
  private readonly motes: Float32Array;

  constructor(private readonly riverCount: number, private readonly moteCount: number) {
    this.river = offsets(riverCount, 11);
    this.motes = offsets(moteCount, 13);
  }

  items(seconds: number, camera: Vec3, vivid: boolean): AmbientItem[] {
    const out: AmbientItem[] = [];
    for (let i = 0; i < this.riverCount; i++) {
      const o = i * 4;
      const s = (i / this.riverCount + seconds / LOOP_SECONDS) % 1;
      const p = riverPath(s);
      out.push({
        position: [p[0] + (this.river[o] - 0.5) * 3, p[1] + (this.river[o + 1] - 0.5) * 3, p[2] + (this.river[o + 2] - 0.5) * 3],
        weight: 0.35 + this.river[o + 3] * 0.65,
      });
    }
    const motes = vivid ? this.moteCount : Math.ceil(this.moteCount / 2);
    const wrap = (v: number) => ((((v + MOTE_BOX / 2) % MOTE_BOX) + MOTE_BOX) % MOTE_BOX) - MOTE_BOX / 2;
    for (let i = 0; i < motes; i++) {
      const o = i * 4;
      const drift = seconds * (0.3 + this.motes[o + 3] * 0.6);
      const base: Vec3 = [this.motes[o] * MOTE_BOX, this.motes[o + 1] * MOTE_BOX + drift, this.motes[o + 2] * MOTE_BOX];
      out.push({
        position: [
          camera[0] + wrap(base[0] - camera[0]),
          camera[1] + wrap(base[1] - camera[1]),
          camera[2] + wrap(base[2] - camera[2]),
        ],
        weight: 0.25 + this.motes[o + 3] * 0.5,
      });
    }
    return out;
  }
}
