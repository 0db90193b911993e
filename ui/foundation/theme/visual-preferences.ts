import { readLocalJson, writeLocal } from '../session/safe-storage';

export const MOTION_KEY = 'qz:tesseract-motion-v1';
export const VIVID_KEY = 'qz:tesseract-vivid-v1';
export const OPENING_KEY = 'qz:tesseract-opening-v1';

const isBoolean = (value: unknown): value is boolean => typeof value === 'boolean';
const isTime = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

function systemPrefersReducedMotion(): boolean {
  try {
    return window.matchMedia?.('(prefers-reduced-motion: reduce)').matches === true;
  } catch {
    return false;
  }
}

/** Whether the tesseract moves; without a stored choice, off when the system asks for reduced motion. */
export function readMotion(): boolean {
  return readLocalJson(MOTION_KEY, !systemPrefersReducedMotion(), isBoolean);
}

export function writeMotion(moving: boolean): void {
  writeLocal(MOTION_KEY, JSON.stringify(moving));
}

/** Full immersion ("Plena") rather than soft ("Suave"). */
export function readVivid(): boolean {
  return readLocalJson(VIVID_KEY, false, isBoolean);
}

export function writeVivid(vivid: boolean): void {
  writeLocal(VIVID_KEY, JSON.stringify(vivid));
}

/** When the intro last played, in milliseconds since the epoch; 0 when never. */
export function readOpening(): number {
  return readLocalJson(OPENING_KEY, 0, isTime);
}

export function writeOpening(time: number): void {
  writeLocal(OPENING_KEY, JSON.stringify(time));
}

export const FULL_SCENE_KEY = 'qz:tesseract-full-scene-v1';
export const LIGHTER_TOLD_KEY = 'qz:tesseract-lighter-told-v1';

/** The person chose the full scene even where the app would draw a lighter one. */
export function readFullScene(): boolean {
  return readLocalJson(FULL_SCENE_KEY, false, isBoolean);
}

export function writeFullScene(full: boolean): void {
  writeLocal(FULL_SCENE_KEY, JSON.stringify(full));
}

/** Whether the person has been told that the app chose a lighter scene. */
export function readLighterTold(): boolean {
  return readLocalJson(LIGHTER_TOLD_KEY, false, isBoolean);
}

export function writeLighterTold(): void {
  writeLocal(LIGHTER_TOLD_KEY, 'true');
}
