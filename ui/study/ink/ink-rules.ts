import type { PointerKind } from './stroke-outline';

export type InputMode = 'auto' | 'pen' | 'touch';

/** Contacts this wide or tall are a resting hand, not a fingertip. */
export const PALM_PX = 28;

export const INPUT_MODES: Record<InputMode, { label: string; hint: string; tooltip: string; next: InputMode }> = {
  auto: {
    label: 'Automático',
    hint: 'Escreva com caneta, dedo ou mouse.',
    tooltip: 'Dedo funciona até a caneta ser detectada; depois, só caneta',
    next: 'pen',
  },
  pen: { label: 'Só caneta', hint: 'Só a caneta escreve: pode apoiar a mão na tela.', tooltip: 'Ignora qualquer toque: apoie a mão à vontade', next: 'touch' },
  touch: { label: 'Dedo', hint: 'Escreva com o dedo.', tooltip: 'Desenha com o dedo mesmo havendo caneta', next: 'auto' },
};

export function isPalm(contact: { width?: number; height?: number }): boolean {
  return (contact.width ?? 0) >= PALM_PX || (contact.height ?? 0) >= PALM_PX;
}

export function accepts(mode: InputMode, kind: PointerKind, penSeen: boolean, palm: boolean): boolean {
  if (mode === 'pen') return kind === 'pen';
  if (mode === 'touch') return true;
  return kind === 'pen' || !(penSeen && palm);
}

export interface ActivePointer {
  pointerId: number;
  kind: PointerKind;
  /** Whether the canvas still holds this pointer's capture. */
  captured: boolean;
}

export interface DownDecision {
  /** Finish and keep the stroke in progress before anything else. */
  commitActive: boolean;
  /** "replace": drop the finger stroke in progress and let the pen take over. */
  action: 'ignore' | 'start' | 'replace';
  penSeen: boolean;
}

/** What a pointer touching down does, given the stroke in progress (if any). */
export function decidePointerDown(
  mode: InputMode,
  active: ActivePointer | null,
  event: { pointerId: number; kind: PointerKind; palm: boolean },
  penSeen: boolean,
): DownDecision {
  const commitActive = active !== null && (active.pointerId === event.pointerId || !active.captured || (active.kind === 'pen' && event.kind === 'pen'));
  const stillActive = commitActive ? null : active;
  const seen = penSeen || event.kind === 'pen';
  if (!accepts(mode, event.kind, seen, event.palm)) return { commitActive, action: 'ignore', penSeen: seen };
  if (stillActive) {
    // A palm (or finger) rested before the pen touched: the pen's stroke is the one the user meant.
    const replace = mode === 'auto' && event.kind === 'pen' && stillActive.kind === 'touch';
    return { commitActive, action: replace ? 'replace' : 'ignore', penSeen: seen };
  }
  return { commitActive, action: 'start', penSeen: seen };
}
