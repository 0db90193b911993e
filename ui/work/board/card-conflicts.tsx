import type { BoardCard } from './board-model';
import { draftOf, type CardField } from './card-changes';

const FIELD_NAMES: Record<CardField, string> = { title: 'O título', difficulty: 'A dificuldade', desc: 'A descrição', date: 'O deadline' };
const PREVIEW_CHARS = 160;

function shown(field: CardField, card: BoardCard): string {
  const value = draftOf(card)[field];
  if (field === 'date') return value === '' ? 'sem deadline' : String(value).split('-').reverse().join('/');
  if (field === 'desc' && value === '') return 'vazia';
  const text = String(value);
  return text.length > PREVIEW_CHARS ? `${text.slice(0, PREVIEW_CHARS)}…` : text;
}

interface CardConflictsProps {
  fields: readonly CardField[];
  live: BoardCard;
  onSettle(field: CardField, keep: 'mine' | 'theirs'): void;
}

/** Fields the person changed that someone else changed too while the editor was open: theirs or the new value. */
export function CardConflicts({ fields, live, onSettle }: CardConflictsProps) {
  if (fields.length === 0) return null;
  return (
    <div className="board-editor__notice" role="alert">
      {fields.map((field) => (
        <div key={field} className="board-conflict" role="group" aria-label={FIELD_NAMES[field]}>
          <p>
            {FIELD_NAMES[field]} mudou em outro lugar enquanto você editava. Agora: <q>{shown(field, live)}</q>
          </p>
          <div className="board-field__row">
            <button type="button" className="ov-button" onClick={() => onSettle(field, 'mine')}>
              Manter o meu
            </button>
            <button type="button" className="ov-button" onClick={() => onSettle(field, 'theirs')}>
              Usar o novo
            </button>
          </div>
        </div>
      ))}
    </div>
  );
}
