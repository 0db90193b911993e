import { useFieldLimit } from '../../foundation/limits/use-field-limit';
import type { Rect } from './paper-records';

/** A margin note being written: where it will stand and what it says so far. */
export interface MarginNoteDraft {
  page: number;
  rect: Rect;
  text: string;
}

const isFraction = (value: unknown) => typeof value === 'number' && value >= 0 && value <= 1;

export const MARGIN_NOTE_DRAFT = {
  accept(value: unknown): value is MarginNoteDraft {
    const note = value as Partial<MarginNoteDraft> | null;
    return (
      typeof note === 'object' &&
      note !== null &&
      typeof note.text === 'string' &&
      Number.isInteger(note.page) &&
      Array.isArray(note.rect) &&
      note.rect.length === 4 &&
      note.rect.every(isFraction)
    );
  },
  isEmpty: (note: MarginNoteDraft | null) => note === null || note.text.trim() === '',
};

interface MarginNoteBarProps {
  note: MarginNoteDraft;
  onText(text: string): void;
  onFix(): void;
  onCancel(): void;
}

/** The bar under the toolbar where a margin note is written: Enter fixes it, Escape cancels. */
export function MarginNoteBar({ note, onText, onFix, onCancel }: MarginNoteBarProps) {
  const limit = useFieldLimit('marginNote', note.text);
  const fix = () => {
    if (!limit.problem) onFix();
  };
  return (
    <>
      <div className="pdf-notebar">
        <input
          className="papers-input"
          autoFocus
          aria-label="Nota na margem"
          placeholder="Escreva sua nota para a margem do PDF..."
          value={note.text}
          {...limit.inputProps}
          onChange={(event) => onText(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter') fix();
            if (event.key === 'Escape') onCancel();
          }}
        />
        <button type="button" className="ov-button ov-button--primary" disabled={limit.problem !== null} onClick={fix}>
          Fixar na margem
        </button>
        <button type="button" className="ov-button" onClick={onCancel}>
          Cancelar
        </button>
      </div>
      {limit.hint}
    </>
  );
}
