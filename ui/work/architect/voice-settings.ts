import { readLocal, writeLocal } from '../../foundation/session/safe-storage';

export const VOICE_KEY = 'arquiteto_voice_v1';
export const RATE_KEY = 'arquiteto_voice_rate_v1';
export const DEFAULT_RATE = 1.15;
export const MIN_RATE = 0.8;
export const MAX_RATE = 1.5;
const RATE_STEP = 0.05;

/** Reading aloud is on unless "0" was stored. */
export const readVoiceOn = () => readLocal(VOICE_KEY) !== '0';
export const writeVoiceOn = (on: boolean) => writeLocal(VOICE_KEY, on ? '1' : '0');

const clampRate = (rate: number) => Math.round(Math.min(MAX_RATE, Math.max(MIN_RATE, rate)) * 100) / 100;

export function readRate(): number {
  const stored = Number.parseFloat(readLocal(RATE_KEY) ?? '');
  return Number.isFinite(stored) ? clampRate(stored) : DEFAULT_RATE;
}

/** One step slower (-1) or faster (+1), within 0.80–1.50, stored at once. */
export function stepRate(rate: number, direction: -1 | 1): number {
  const next = clampRate(rate + direction * RATE_STEP);
  writeLocal(RATE_KEY, String(next));
  return next;
}

export const rateText = (rate: number) => `${rate.toFixed(2)}×`;
