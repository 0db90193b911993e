/** Display names of the game's classes; the journey shows the same names. */
export const CLASS_NAMES: Readonly<Record<string, string>> = {
  HUNTER_E: 'Aspirante',
  HUNTER_D: 'Sentinela',
  HUNTER_C: 'Adepto',
  HUNTER_B: 'Veterano',
  HUNTER_A: 'Especialista',
  HUNTER_S: 'Mestre',
  SHADOW_MONARCH: 'Monarca das Sombras',
};

/** The display name of a class code; only the table's own entries count ("toString" is no class). */
export const knownClassName = (id: string): string | undefined => (Object.hasOwn(CLASS_NAMES, id) ? CLASS_NAMES[id] : undefined);

export function className(id: unknown): string {
  if (typeof id !== 'string' || id === '') return '?';
  return knownClassName(id) ?? id;
}
