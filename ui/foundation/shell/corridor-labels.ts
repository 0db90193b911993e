import { CORRIDORS, type CorridorId } from '../tesseract/corridors';

export interface CorridorLabel {
  readonly id: CorridorId;
  readonly label: string;
  readonly where: string;
  readonly glyph: string;
}

const TEXTS: Readonly<Record<CorridorId, Omit<CorridorLabel, 'id'>>> = {
  assistente: { label: 'Assistente', where: 'à frente', glyph: 'A' },
  estudo: { label: 'Estudo', where: 'à esquerda', glyph: '←' },
  trabalho: { label: 'Trabalho', where: 'à direita', glyph: '→' },
  objetivos: { label: 'Objetivos', where: 'acima', glyph: '↑' },
  acervo: { label: 'Acervo', where: 'abaixo', glyph: '↓' },
  voce: { label: 'Você', where: 'atrás de você', glyph: 'V' },
};

/** In the scene's corridor order, taken from the scene itself, so a position here is the corridor's index there. */
export const CORRIDOR_LABELS: readonly CorridorLabel[] = CORRIDORS.map(({ id }) => ({ id, ...TEXTS[id] }));

export const corridorIndex = (id: CorridorId): number => CORRIDOR_LABELS.findIndex((c) => c.id === id);

export const corridorLabel = (id: CorridorId): CorridorLabel => CORRIDOR_LABELS[corridorIndex(id)];
