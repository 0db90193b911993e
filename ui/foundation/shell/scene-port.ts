import type { AccentColors } from '../theme/accent';
import type { RectLike, TesseractPlace } from '../tesseract/camera-director';
import type { IntroKind } from '../tesseract/intro-timeline';
import type { Quat, Vec3 } from '../tesseract/vector-math';
import { corridorIndex } from './corridor-labels';
import type { Place } from './routes';
import { createTesseractEngine } from '../tesseract/engine';

export type SlotRole = 'label' | 'shelf' | 'room';

export interface SlotSpec {
  role: SlotRole;
  arm: number;
  index: number;
  position: Vec3;
  quaternion: Quat;
  className?: string;
}

export interface SceneCallbacks {
  arrived(place: TesseractPlace): void;
  /** A wheel or swipe gesture asking for the next (+1) or previous (−1) shelf. */
  step(direction: 1 | -1): void;
  /** The sign-in dive ended. */
  entered(): void;
}

/** What the shell drives; the tesseract engine and the static fallback both offer it. */
export interface SceneEngine {
  readonly focusLayer: HTMLElement;
  readonly target: TesseractPlace | null;
  readonly flying: boolean;
  setAccent(colors: AccentColors): void;
  addSlot(id: string, spec: SlotSpec): HTMLElement;
  updateSlot(id: string, spec: Partial<SlotSpec>): void;
  removeSlot(id: string): void;
  go(place: TesseractPlace, options?: { instant?: boolean }): void;
  startIntro(kind: IntroKind): void;
  skipIntro(): void;
  standby(): void;
  /** True when the dive started; false when it cannot run (motion off, no 3D). */
  capture(rect: RectLike): boolean;
  setArmFade(factors: readonly number[]): void;
  setVivid(vivid: boolean): void;
  setMoving(moving: boolean): void;
  dispose(): void;
}

export type CreateSceneEngine = (container: HTMLElement, callbacks: SceneCallbacks) => SceneEngine;

/** The engine the shell runs on; without 3D support it keeps a static grid, jumps and declines the dive. */
export const createSceneEngine: CreateSceneEngine = createTesseractEngine;

/** The scene's view of a place: corridor index 6 and shelf 0 stand for the Núcleo. */
export function toScenePlace(place: Place): TesseractPlace {
  return {
    slot: place.slot,
    kind: place.kind,
    arm: place.arm ? corridorIndex(place.arm) : 6,
    index: Math.max(place.index, 0),
    position: place.position,
    pose: place.pose,
  };
}
