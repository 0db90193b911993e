const GLYPH_SOURCE = '0123456789abcdefxnrstuvw{}[]()<>/\\=+-*;:.,_|&!?#$%@^~ABCDEFGHKLMNPRSTVXZ';

/** Atlas cells: 62 characters, then two tesserae. */
export const ATLAS_GRID = 8;
export const ATLAS_CHARACTER_CELLS = 62;
export const TESSERA_SMALL_CELL = 62;
export const TESSERA_LARGE_CELL = 63;

/** The first 62 distinct characters of the glyph source, in source order. */
export function glyphCharacters(): string[] {
  const distinct: string[] = [];
  for (const ch of GLYPH_SOURCE) {
    if (!distinct.includes(ch)) distinct.push(ch);
    if (distinct.length === ATLAS_CHARACTER_CELLS) break;
  }
  return distinct;
}

/** Stable ordering by ink, least first (ties keep source order). */
export function orderByInk(characters: readonly string[], ink: (ch: string) => number): string[] {
  return characters
    .map((ch, i) => ({ ch, i, ink: ink(ch) }))
    .sort((a, b) => a.ink - b.ink || a.i - b.i)
    .map((e) => e.ch);
}
