import { createPortal } from 'react-dom';
import { api } from '../../foundation/api/client';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { InkSheet } from './ink-sheet';

interface TrackInkSheetProps {
  trackId: string | number;
  titulo: string;
  /** The page was saved as a source of the track; the opener closes the sheet. */
  onSaved(): void;
  onClose(): void;
}

/** The ink sheet whose page is kept as a new source of a track; a failed upload keeps the sheet open. */
export function TrackInkSheet({ trackId, titulo, onSaved, onClose }: TrackInkSheetProps) {
  const { showAlert, dialog } = useDialogs();

  async function save(file: File) {
    try {
      await api.addTrackSourceFile(trackId, file);
    } catch (error) {
      void showAlert(`Falha ao salvar a anotação: ${error instanceof Error ? error.message : String(error)}`);
      throw error;
    }
    onSaved();
  }

  return (
    <>
      <InkSheet titulo={titulo} onSave={save} onClose={onClose} />
      {/* Above the sheet, which covers the page its opener lives in. */}
      {dialog && createPortal(dialog, document.body)}
    </>
  );
}
