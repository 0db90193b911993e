import { readLocal, writeLocal } from '../session/safe-storage';

export const ACCENT_KEY = 'qz:tesseract-accent-v1';

export type AccentId = 'gelo' | 'ambar' | 'jade' | 'magenta' | 'brasa' | 'prata';

export interface Accent {
  id: AccentId;
  label: string;
  hue: number;
  saturation: number;
}

/** The first row is the fallback for anything outside the catalogue. */
export const ACCENTS: readonly Accent[] = [
  { id: 'gelo', label: 'Gelo', hue: 188, saturation: 90 },
  { id: 'ambar', label: 'Âmbar', hue: 40, saturation: 92 },
  { id: 'jade', label: 'Jade', hue: 150, saturation: 62 },
  { id: 'magenta', label: 'Magenta', hue: 312, saturation: 78 },
  { id: 'brasa', label: 'Brasa', hue: 6, saturation: 82 },
  { id: 'prata', label: 'Prata', hue: 205, saturation: 12 },
];

export function accentById(id: unknown): Accent {
  return ACCENTS.find((accent) => accent.id === id) ?? ACCENTS[0];
}

export function readAccent(): AccentId {
  return accentById(readLocal(ACCENT_KEY)).id;
}

export function writeAccent(id: unknown): AccentId {
  const accent = accentById(id).id;
  writeLocal(ACCENT_KEY, accent);
  return accent;
}

/** Sets the hue and saturation every accent-derived colour of the stylesheet is computed from. */
export function applyAccent(id: unknown): AccentId {
  const accent = accentById(id);
  const root = document.documentElement;
  root.style.setProperty('--h', String(accent.hue));
  root.style.setProperty('--s', `${accent.saturation}%`);
  root.setAttribute('data-accent', accent.id);
  return accent.id;
}

export type Rgb = readonly [number, number, number];

/** Standard HSL → RGB; hue in degrees, saturation and lightness in percent, channels in 0..1. */
export function hslToRgb(hue: number, saturation: number, lightness: number): Rgb {
  const s = saturation / 100;
  const l = lightness / 100;
  const k = (n: number) => (n + hue / 30) % 12;
  const a = s * Math.min(l, 1 - l);
  const channel = (n: number) => l - a * Math.max(-1, Math.min(k(n) - 3, 9 - k(n), 1));
  return [channel(0), channel(8), channel(4)];
}

export interface AccentColors {
  accent: Rgb;
  silver: Rgb;
  bright: Rgb;
  glow: Rgb;
  deep: Rgb;
}

/** The five colours the 3D scene paints with for one accent. */
export function accentColors(id: unknown): AccentColors {
  const { hue: h, saturation: s } = accentById(id);
  const glow = hslToRgb(h, s, 14).map((channel) => channel * 0.9) as unknown as Rgb;
  return {
    accent: hslToRgb(h, s, 62),
    silver: hslToRgb(h, Math.min(s, 18), 80),
    bright: hslToRgb(h, Math.min(s, 40), 95),
    glow,
    deep: hslToRgb(h, Math.min(s, 30), 2.2),
  };
}
