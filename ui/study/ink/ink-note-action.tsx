import { PenLine } from 'lucide-react';
import { useState } from 'react';
import { TrackInkSheet } from './track-ink-sheet';

interface InkNoteActionProps {
  track: { id: string | number; title: string };
  disabled?: boolean;
  /** The note was saved as a source of the track. */
  onSaved(): void;
}

/** "Anotar": write by hand over the screen and keep the page as a source of the track. */
export function InkNoteAction({ track, disabled = false, onSaved }: InkNoteActionProps) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" className="ov-button" title="Escrever à mão (Apple Pencil, dedo ou mouse)" disabled={disabled} onClick={() => setOpen(true)}>
        <PenLine size={14} aria-hidden="true" /> Anotar
      </button>
      {open && (
        <TrackInkSheet
          trackId={track.id}
          titulo={`Anotação: ${track.title}`}
          onSaved={() => {
            setOpen(false);
            onSaved();
          }}
          onClose={() => setOpen(false)}
        />
      )}
    </>
  );
}
