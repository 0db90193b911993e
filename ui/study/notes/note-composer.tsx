import { useEffect, useRef, useState } from 'react';
import { useDraft } from '../../foundation/drafts/use-draft';
import { NoteFields } from './note-fields';
import { draftIsBlank, draftProblem, EMPTY_DRAFT, isNoteDraft, type NoteDraft } from './note-rules';

/** The composer's draft box; the page opens the composer at start when it holds one. */
export const NEW_NOTE_BOX = 'note:new';
export const NEW_NOTE_DRAFT = { accept: isNoteDraft, isEmpty: draftIsBlank };

interface NoteComposerProps {
  /** Creates the note; resolves to an error text, or null on success. */
  onCreate: (draft: NoteDraft) => Promise<string | null>;
}

/**
 * The inline composer: collapsed it is one line; expanded, every way out (the button, Escape,
 * a mouse press anywhere outside) commits it. A failed save keeps it open with what was typed.
 */
export function NoteComposer({ onCreate }: NoteComposerProps) {
  const [expanded, setExpanded] = useState(true);
  const { value: draft, set: setDraft, clear: clearDraft } = useDraft<NoteDraft>(NEW_NOTE_BOX, () => EMPTY_DRAFT, NEW_NOTE_DRAFT);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const box = useRef<HTMLDivElement>(null);
  const latest = useRef({ draft, busy });
  latest.current = { draft, busy };

  const commit = async () => {
    const { draft: current, busy: running } = latest.current;
    if (running) return;
    if (draftIsBlank(current)) {
      setExpanded(false);
      setError(null);
      return;
    }
    const problem = draftProblem(current);
    if (problem) {
      setError(problem);
      return;
    }
    setBusy(true);
    const failure = await onCreate(current);
    setBusy(false);
    setError(failure);
    if (failure === null) {
      clearDraft(EMPTY_DRAFT);
      setExpanded(false);
    }
  };
  const commitRef = useRef(commit);
  commitRef.current = commit;

  useEffect(() => {
    if (!expanded) return;
    box.current?.querySelector<HTMLElement>('[data-autofocus]')?.focus();
    const onPress = (event: MouseEvent) => {
      if (box.current && !box.current.contains(event.target as Node)) void commitRef.current();
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  }, [expanded]);

  if (!expanded) {
    return (
      <button type="button" className="note-composer note-composer--collapsed" onClick={() => setExpanded(true)}>
        Criar uma nota…
      </button>
    );
  }
  return (
    <div
      ref={box}
      className="note-composer"
      role="group"
      aria-label="Nova nota"
      onKeyDown={(event) => {
        if (event.key === 'Escape') {
          event.preventDefault();
          void commit();
        }
      }}
    >
      <NoteFields draft={draft} onChange={setDraft} disabled={busy} contentRows={3} />
      {error && (
        <p className="notes-error" role="alert">
          {error}
        </p>
      )}
      <div className="note-composer__actions">
        <button type="button" className="ov-button ov-button--primary" disabled={busy} onClick={() => void commit()}>
          Salvar
        </button>
      </div>
    </div>
  );
}
