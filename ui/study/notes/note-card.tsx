import { memo } from 'react';
import { categoryColour, categoryOf, excerpt, NOTE_CATEGORY_META, shortDate, type Note } from './note-rules';

interface NoteCardProps {
  note: Note;
  busy: boolean;
  onOpen: (note: Note) => void;
  onTogglePin: (note: Note) => void;
  onDelete: (note: Note) => void;
}

/** One note on the board; its pin and delete buttons show on hover or keyboard focus. */
export const NoteCard = memo(function NoteCard({ note, busy, onOpen, onTogglePin, onDelete }: NoteCardProps) {
  const category = categoryOf(note);
  return (
    <article className={`note-card${note.pinned ? ' note-card--pinned' : ''}`} aria-label={note.title || 'Nota'}>
      <button type="button" className="note-card__open" onClick={() => onOpen(note)}>
        <span className="note-card__meta">
          <span className="note-dot" style={{ background: categoryColour(category) }} aria-hidden="true" />
          <span className="note-card__category">{NOTE_CATEGORY_META[category].label}</span>
          {note.pinned && (
            <span className="note-card__pin" title="Fixada" aria-label="Fixada">
              ★
            </span>
          )}
        </span>
        {note.title && <span className="note-card__title">{note.title}</span>}
        {note.content && <span className="note-card__content">{excerpt(note.content)}</span>}
        {note.tags.length > 0 && <span className="note-card__tags">{note.tags.map((tag) => `#${tag}`).join(' ')}</span>}
        <span className="note-card__date">{shortDate(note.updated_at)}</span>
      </button>
      <span className="note-card__actions">
        <button type="button" className="ov-button note-card__action" disabled={busy} onClick={() => onTogglePin(note)}>
          {note.pinned ? 'Desafixar' : 'Fixar'}
        </button>
        <button type="button" className="ov-button note-card__action" disabled={busy} onClick={() => onDelete(note)}>
          Excluir
        </button>
      </span>
    </article>
  );
});
