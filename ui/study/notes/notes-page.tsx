import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { EmptyPanel } from '../../foundation/components/empty-panel';
import { ErrorPanel } from '../../foundation/components/error-panel';
import { LoadingPanel } from '../../foundation/components/loading-panel';
import { StaleBanner } from '../../foundation/components/stale-banner';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { errorMessage } from '../../foundation/errors/error-message';
import { isTextField } from '../../foundation/shell/text-field';
import { drafts } from '../../foundation/drafts/use-draft';
import { NEW_NOTE_BOX, NEW_NOTE_DRAFT, NoteComposer } from './note-composer';
import { noteBox, NoteEditor } from './note-editor';
import { NoteList } from './note-list';
import { NotesFilters } from './notes-filters';
import { notePayload, orderNotes, type Note, type NoteDraft } from './note-rules';
import { useDebouncedText } from './use-debounced';
import { useNotes } from './use-notes';
import './notes.css';

/** Typing pauses this long before the list is asked again. */
export const SEARCH_DEBOUNCE_MS = 250;

const failure = (prefix: string, error: unknown) => `${prefix}: ${errorMessage(error)}`;

/** The personal note board: search, category and tag filters, the composer, the cards and the editor. */
export default function NotesPage() {
  const [search, setSearch] = useState('');
  const [category, setCategory] = useState('');
  const [tag, setTag] = useState('');
  const [composing, setComposing] = useState(() => drafts.read(NEW_NOTE_BOX, NEW_NOTE_DRAFT.accept) !== null);
  const [editing, setEditing] = useState<Note | null>(null);
  const [busyId, setBusyId] = useState<string | null>(null);
  const [actionError, setActionError] = useState<string | null>(null);
  const searchField = useRef<HTMLInputElement>(null);
  const { showConfirm, dialog } = useDialogs();

  const q = useDebouncedText(search.trim(), SEARCH_DEBOUNCE_MS);
  const { notes, tags, stale, at, error, loading, reloadAll } = useNotes({ q, tag, category });
  const ordered = useMemo(() => orderNotes(notes ?? []), [notes]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== '/' || event.defaultPrevented || isTextField(document.activeElement)) return;
      event.preventDefault();
      searchField.current?.focus();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, []);

  /** Runs a change; on success clears the errors and reloads, on failure answers the text to show. */
  const change = useCallback(
    async (prefix: string, send: () => Promise<unknown>): Promise<string | null> => {
      try {
        await send();
      } catch (problem) {
        return failure(prefix, problem);
      }
      setActionError(null);
      void reloadAll();
      return null;
    },
    [reloadAll],
  );

  const confirmDelete = useCallback(
    (note: Note) =>
      showConfirm(`A nota “${note.title || 'Sem título'}” será apagada de vez.`, {
        title: 'Excluir esta nota?',
        confirmLabel: 'Excluir',
        destructive: true,
      }),
    [showConfirm],
  );

  const createNote = useCallback(
    (draft: NoteDraft) => change('Falha ao gravar a nota', () => api.createNote(notePayload(draft))),
    [change],
  );

  const saveEdited = async (draft: NoteDraft) => {
    const answer = await change('Falha ao atualizar a nota', () => api.updateNote(editing!.id, notePayload(draft)));
    if (answer === null) setEditing(null);
    return answer;
  };

  const deleteEdited = async () => {
    if (!editing || !(await confirmDelete(editing))) return null;
    const answer = await change('Falha ao apagar a nota', () => api.deleteNote(editing.id));
    if (answer === null) {
      drafts.clear(noteBox(editing.id));
      setEditing(null);
    }
    return answer;
  };

  const onCardAction = useCallback(
    async (note: Note, prefix: string, send: () => Promise<unknown>) => {
      setBusyId(note.id);
      const answer = await change(prefix, send);
      setBusyId(null);
      if (answer !== null) setActionError(answer);
    },
    [change],
  );
  const togglePin = useCallback(
    (note: Note) => void onCardAction(note, 'Falha ao atualizar a nota', () => api.updateNote(note.id, { pinned: !note.pinned })),
    [onCardAction],
  );
  const deleteCard = useCallback(
    async (note: Note) => {
      if (await confirmDelete(note)) await onCardAction(note, 'Falha ao apagar a nota', () => api.deleteNote(note.id));
    },
    [confirmDelete, onCardAction],
  );

  const filtering = q !== '' || tag !== '' || category !== '';
  const hasNotes = ordered.length > 0;
  const loadError = error ? errorMessage(error) || 'Falha ao carregar notas' : null;

  let body;
  if (loading && notes === undefined) body = <LoadingPanel message="orvel vasculha as anotações da sua conta…" />;
  else if (loadError && !hasNotes) body = <ErrorPanel title={loadError} onRetry={() => void reloadAll()} />;
  else if (!hasNotes)
    body = filtering ? (
      <EmptyPanel title="Nenhum resultado encontrado." hint="Tente outros termos ou ajuste os filtros." />
    ) : (
      <EmptyPanel title="Nenhum registro nas anotações." hint="orvel aguarda o primeiro registro da sua conta." />
    );
  else body = <NoteList notes={ordered} busyId={busyId} onOpen={setEditing} onTogglePin={togglePin} onDelete={deleteCard} />;

  return (
    <section className="notes-page ov-controls" data-tesseract-panel aria-label="Notas">
      <div className="notes-page__bar">
        <div className="notes-search">
          <input
            ref={searchField}
            type="search"
            aria-label="Pesquisar notas"
            placeholder="Pesquisar notas…  /"
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
          {search !== '' && (
            <button type="button" className="ov-button" onClick={() => (setSearch(''), searchField.current?.focus())}>
              Limpar busca
            </button>
          )}
        </div>
        <button type="button" className="ov-button ov-button--primary" aria-expanded={composing} onClick={() => setComposing((shown) => !shown)}>
          <span aria-hidden="true">+</span> Nova nota
        </button>
      </div>
      <NotesFilters
        category={category}
        tag={tag}
        tags={tags}
        onCategory={(key) => (setCategory(key), setTag(''))}
        onTag={(name) => (setTag((current) => (current === name ? '' : name)), setCategory(''))}
      />
      {composing && <NoteComposer onCreate={createNote} />}
      {(stale || (loadError && hasNotes)) && <StaleBanner at={stale ? at : null} onRetry={() => void reloadAll()} />}
      {actionError && (
        <p className="notes-error" role="alert">
          {actionError}
        </p>
      )}
      {body}
      {editing && <NoteEditor key={editing.id} note={editing} onSave={saveEdited} onDelete={deleteEdited} />}
      {dialog}
    </section>
  );
}
