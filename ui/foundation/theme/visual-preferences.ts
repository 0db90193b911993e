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
