import { PenLine } from 'lucide-react';
import { useState } from 'react';
import { createPortal } from 'react-dom';
import { api } from '../../foundation/api/client';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { InkSheet } from './ink-sheet';

interface InkNoteActionProps {
  track: { id: string | number; title: string };
  disabled?: boolean;
  /** The note was saved as a source of the track. */
  onSaved(): void;
}

/** "Anotar": write by hand over the screen and keep the page as a source of the track. */
export function InkNoteAction({ track, disabled = false, onSaved }: InkNoteActionProps) {
  const [open, setOpen] = useState(false);
  const { showAlert, dialog } = useDialogs();

  async function save(file: File) {
    try {
      await api.addTrackSourceFile(track.id, file);
    } catch (error) {
      void showAlert(`Falha ao salvar a anotação: ${error instanceof Error ? error.message : String(error)}`);
      throw error;
    }
    setOpen(false);
    onSaved();
  }

  return (
    <>
      <button type="button" className="ov-button" title="Escrever à mão (Apple Pencil, dedo ou mouse)" disabled={disabled} onClick={() => setOpen(true)}>
        <PenLine size={14} aria-hidden="true" /> Anotar
      </button>
      {open && <InkSheet titulo={`Anotação: ${track.title}`} onSave={save} onClose={() => setOpen(false)} />}
      {/* Above the sheet, which covers the page the panel lives in. */}
      {dialog && createPortal(dialog, document.body)}
    </>
  );
}
