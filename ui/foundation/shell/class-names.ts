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

export function className(id: unknown): string {
  if (typeof id !== 'string' || id === '') return '?';
  return CLASS_NAMES[id] ?? id;
}
