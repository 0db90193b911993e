import type { CorridorId } from '../tesseract/corridors';

export interface CorridorLabel {
  readonly id: CorridorId;
  readonly label: string;
  readonly where: string;
  readonly glyph: string;
}

/** In the scene's fixed corridor order, so a position here is the corridor's index there. */
export const CORRIDOR_LABELS: readonly CorridorLabel[] = [
  { id: 'assistente', label: 'Assistente', where: 'à frente', glyph: 'A' },
  { id: 'estudo', label: 'Estudo', where: 'à esquerda', glyph: '←' },
  { id: 'trabalho', label: 'Trabalho', where: 'à direita', glyph: '→' },
  { id: 'objetivos', label: 'Objetivos', where: 'acima', glyph: '↑' },
  { id: 'acervo', label: 'Acervo', where: 'abaixo', glyph: '↓' },
  { id: 'voce', label: 'Você', where: 'atrás de você', glyph: 'V' },
];

export const corridorIndex = (id: CorridorId): number => CORRIDOR_LABELS.findIndex((c) => c.id === id);

export const corridorLabel = (id: CorridorId): CorridorLabel => CORRIDOR_LABELS[corridorIndex(id)];
