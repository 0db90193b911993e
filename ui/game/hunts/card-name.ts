const DIFFICULTY_PREFIX = /^\s*\((\d+)\)\s*/;
const TIME_NOTE_SUFFIX = /\s*\[\s*\d+\s*min\s*\]\s*$/i;

/** A card name without its leading "(n) " difficulty marker and trailing " [n min]" time note. */
export function cardDisplayName(name: string | null | undefined): string {
  if (!name) return '';
  return name.replace(DIFFICULTY_PREFIX, '').replace(TIME_NOTE_SUFFIX, '').trim();
}

/** The points in the leading difficulty marker, or null without one. */
export function cardDifficulty(name: string | null | undefined): number | null {
  if (!name) return null;
  const match = DIFFICULTY_PREFIX.exec(name);
  return match ? Number(match[1]) : null;
}
