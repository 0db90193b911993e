/** A figure as the service sends it; every field is checked when read. */
export type FigureRecord = Readonly<Record<string, unknown>>;

/**
 * A number or numeric text; anything else (missing, null, "", NaN, ±Infinity)
 * takes the fallback, so a half-filled record still draws sensibly.
 */
export function readNumber(value: unknown, fallback: number): number {
  const n = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  return Number.isFinite(n) ? n : fallback;
}

/** A finite number or numeric text, or null. */
export function readFiniteNumber(value: unknown): number | null {
  const n = readNumber(value, NaN);
  return Number.isNaN(n) ? null : n;
}

export function readText(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

export function readList(value: unknown): readonly unknown[] {
  return Array.isArray(value) ? value : [];
}

export function readRecord(value: unknown): FigureRecord {
  return value !== null && typeof value === 'object' && !Array.isArray(value) ? (value as FigureRecord) : {};
}

/**
 * A [low, high] range with defaults for each end. A range that does not grow
 * would divide by zero when mapped, so it falls back whole.
 */
export function readRange(value: unknown, fallback: readonly [number, number]): [number, number] {
  const list = readList(value);
  const low = readNumber(list[0], fallback[0]);
  const high = readNumber(list[1], fallback[1]);
  return high > low ? [low, high] : [fallback[0], fallback[1]];
}

export const FIGURE_PALETTE = ['#818cf8', '#34d399', '#fbbf24', '#f472b6'] as const;
export const paletteColour = (i: number) => FIGURE_PALETTE[i % FIGURE_PALETTE.length];

/** Shared drawing area of the figures, in SVG units. */
export const VIEW_BOX = '0 0 320 200';
