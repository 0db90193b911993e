import type { Vec3 } from './vector-math';

/** Lattice cell size in scene units; the camera stands this far from what it looks at. */
export const CELL = 10;
export const CAMERA_DISTANCE = 12;
/** Corridor index standing for the Núcleo (no corridor). */
export const NUCLEO_ARM = 6;

export type CorridorId = 'assistente' | 'estudo' | 'trabalho' | 'objetivos' | 'acervo' | 'voce';

export interface Corridor {
  readonly id: CorridorId;
  readonly direction: Vec3;
  readonly up: Vec3;
}

/** Fixed order: the index is what the scene stores per item and what arm fades are keyed by. */
export const CORRIDORS: readonly Corridor[] = [
  { id: 'assistente', direction: [0, 0, -1], up: [0, 1, 0] },
  { id: 'estudo', direction: [-1, 0, 0], up: [0, 1, 0] },
  { id: 'trabalho', direction: [1, 0, 0], up: [0, 1, 0] },
  { id: 'objetivos', direction: [0, 1, 0], up: [0, 0, 1] },
  { id: 'acervo', direction: [0, -1, 0], up: [0, 0, -1] },
  { id: 'voce', direction: [0, 0, 1], up: [0, 1, 0] },
];

export type CorridorDensity = Readonly<Record<CorridorId, number>>;

export const DEFAULT_CORRIDOR_DENSITY: CorridorDensity = {
  assistente: 1,
  estudo: 1.2,
  trabalho: 1.1,
  objetivos: 0.8,
  acervo: 1.3,
  voce: 0.7,
};

/** Containers narrower than this use the compact counts. */
export const COMPACT_WIDTH = 760;
export const isCompactWidth = (width: number): boolean => width < COMPACT_WIDTH;
