import { memo, useEffect, useState } from 'react';
import { NoteCard } from './note-card';
import type { Note } from './note-rules';

/** Cards drawn per step: a long board grows as the person asks for more, never all at once. */
export const NOTES_PAGE_SIZE = 60;

interface NoteListProps {
  notes: Note[];
  busyId: string | null;
  onOpen: (note: Note) => void;
  onTogglePin: (note: Note) => void;
  onDelete: (note: Note) => void;
}

export const NoteList = memo(function NoteList({ notes, busyId, onOpen, onTogglePin, onDelete }: NoteListProps) {
  const [shown, setShown] = useState(NOTES_PAGE_SIZE);
  useEffect(() => setShown(NOTES_PAGE_SIZE), [notes]);
  return (
    <>
      <div className="notes-flow">
        {notes.slice(0, shown).map((note) => (
          <NoteCard key={note.id} note={note} busy={busyId === note.id} onOpen={onOpen} onTogglePin={onTogglePin} onDelete={onDelete} />
        ))}
      </div>
      {notes.length > shown && (
        <button type="button" className="ov-button notes-more" onClick={() => setShown((count) => count + NOTES_PAGE_SIZE)}>
          Mostrar mais notas ({notes.length - shown})
        </button>
      )}
    </>
  );
});
