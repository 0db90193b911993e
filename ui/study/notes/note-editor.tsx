import { useRef, useState } from 'react';
import { useDraft } from '../../foundation/drafts/use-draft';
import { ModalFrame } from '../../foundation/components/modal-frame';
import { NoteFields } from './note-fields';
import { draftOf, draftProblem, fullDate, isNoteDraft, type Note, type NoteDraft } from './note-rules';

// An emptied note is still an edit to keep.
export const noteBox = (id: string) => `note:${id}`;
const EDIT_DRAFT = { accept: isNoteDraft, isEmpty: () => false };

interface NoteEditorProps {
  note: Note;
  /** Saves the draft; resolves to an error text, or null on success (the page then closes the editor). */
  onSave: (draft: NoteDraft) => Promise<string | null>;
  /** Deletes the note after the page's confirm; resolves like onSave. */
  onDelete: () => Promise<string | null>;
}

/** The modal editor: every way of leaving it saves the note, and it closes once the save went through. */
export function NoteEditor({ note, onSave, onDelete }: NoteEditorProps) {
  const { value: draft, set: setDraft, clear: clearDraft, restored } = useDraft<NoteDraft>(noteBox(note.id), () => draftOf(note), EDIT_DRAFT);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const running = useRef(false);

  const run = async (action: () => Promise<string | null>) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    const failure = await action();
    running.current = false;
    setBusy(false);
    setError(failure);
  };
  const save = () =>
    void run(async () => {
      const failure = draftProblem(draft) ?? (await onSave(draft));
      if (failure === null) clearDraft(draft);
      return failure;
    });

  return (
    <ModalFrame label="Editar nota" className="note-editor ov-controls" onDismiss={save}>
      <div className="note-editor__top">
        <button type="button" className="ov-button note-editor__close" aria-label="Salvar e fechar" title="Salvar e fechar" disabled={busy} onClick={save}>
          ✓
        </button>
      </div>
      {restored && <p className="notes-restored">Rascunho não salvo recuperado desta nota.</p>}
      <NoteFields draft={draft} onChange={setDraft} disabled={busy} contentRows={12} />
      {error && (
        <p className="notes-error" role="alert">
          {error}
        </p>
      )}
      <footer className="note-editor__footer">
        <span className="note-editor__dates">
          Criado: {fullDate(note.created_at)} · Editado: {fullDate(note.updated_at)}
        </span>
        <button type="button" className="ov-button" disabled={busy} onClick={() => void run(onDelete)}>
          Excluir
        </button>
        <button type="button" className="ov-button ov-button--primary" disabled={busy} onClick={save}>
          Salvar
        </button>
      </footer>
    </ModalFrame>
  );
}
