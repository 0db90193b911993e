import type { CorridorId } from '../tesseract/corridors';
import { CORRIDOR_LABELS } from './corridor-labels';
import type { Place } from './routes';

export interface KeyInput {
  key: string;
  ctrl: boolean;
  meta: boolean;
  alt: boolean;
  shift: boolean;
  inTextField: boolean;
  textFieldHasText: boolean;
  /** The focus is on a form control or a widget that uses the arrow keys itself (a select, a radio). */
  inFormControl: boolean;
  /** Focus rests on the document body or on the page heading. */
  focusOnBodyOrHeading: boolean;
  /** Whether the focused element or an ancestor can still scroll that way. */
  canScroll: (direction: 1 | -1) => boolean;
}

export type KeyAction =
  | { type: 'focus-assistant' }
  | { type: 'leave-field' }
  | { type: 'close-drawer' }
  | { type: 'back' }
  | { type: 'home' }
  | { type: 'corridor'; id: CorridorId }
  | { type: 'step'; direction: 1 | -1 };

const HOME_ARROWS: Readonly<Record<string, CorridorId>> = {
  ArrowLeft: 'estudo',
  ArrowRight: 'trabalho',
  ArrowUp: 'objetivos',
  ArrowDown: 'acervo',
};

/** What a key press means for navigation; null leaves it to the page. */
export function keyAction(input: KeyInput, place: Place, drawerOpen: boolean): KeyAction | null {
  if ((input.ctrl || input.meta) && input.key.toLowerCase() === 'k') return { type: 'focus-assistant' };
  if (input.key === 'Escape') {
    if (input.inTextField) return input.textFieldHasText ? null : { type: 'leave-field' };
    return drawerOpen ? { type: 'close-drawer' } : { type: 'back' };
  }
  if (input.inTextField || input.inFormControl || input.alt || input.meta || input.ctrl || input.shift) return null;
  if (input.key === '0') return { type: 'home' };
  if (/^[1-6]$/.test(input.key)) return { type: 'corridor', id: CORRIDOR_LABELS[Number(input.key) - 1].id };
  if (place.kind === 'home') {
    const id = HOME_ARROWS[input.key];
    return id ? { type: 'corridor', id } : null;
  }
  if (place.kind !== 'shelf') return null;
  let direction: 1 | -1 | null = null;
  if (input.key === 'PageDown') direction = 1;
  else if (input.key === 'PageUp') direction = -1;
  else if (input.focusOnBodyOrHeading && input.key === 'ArrowDown') direction = 1;
  else if (input.focusOnBodyOrHeading && input.key === 'ArrowUp') direction = -1;
  if (direction === null || input.canScroll(direction)) return null;
  return { type: 'step', direction };
}
