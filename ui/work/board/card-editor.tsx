import { useState } from 'react';
import { DateField } from '../../foundation/dates/date-field';
import { ModalFrame } from '../../foundation/components/modal-frame';
import { useDraft } from '../../foundation/drafts/use-draft';
import { useFieldLimit } from '../../foundation/limits/use-field-limit';
import { RichReply } from '../rich-reply/rich-reply';
import { DONE, durationText, type BoardCard, type BoardLabel } from './board-model';
import {
  changesToSend,
  conflictingFields,
  EDITOR_DRAFT,
  hasUnsavedEdits,
  openEditor,
  settleField,
  type CardChanges,
  type CardDraft,
  type EditorDraft,
} from './card-changes';
import { CardConflicts } from './card-conflicts';
import { DifficultyPicker } from './difficulty-picker';
import { LabelPicker } from './label-picker';

export interface CardEditorActions {
  /** Each resolves true on success; failures are already told to the person. */
  save(card: BoardCard, changes: CardChanges): Promise<boolean>;
  addLabel(card: BoardCard, name: string): Promise<BoardLabel | null>;
  removeLabel(card: BoardCard, label: BoardLabel): Promise<boolean>;
  archive(card: BoardCard): void;
  complete(card: BoardCard): void;
  hunt(card: BoardCard): void;
  refreshLabels(): void;
  confirmDiscard(): Promise<boolean>;
  /** `reload` is false when Escape closed the editor. */
  close(reload: boolean): void;
}

const titleRows = (title: string) => Math.min(3, Math.max(1, Math.ceil(title.length / 60)));

interface CardEditorProps {
  /** The card as the board has it now (live events keep reloading it), or as it was last seen when `gone`. */
  card: BoardCard;
  /** The card was archived or deleted elsewhere while the editor was open. */
  gone?: boolean;
  boardLabels: readonly BoardLabel[];
  actions: CardEditorActions;
}

/**
 * The card's fields, labels and actions; unsaved edits are never dropped without asking, survive a
 * crash, and a save sends only what the person changed, so changes made elsewhere meanwhile stay.
 */
export function CardEditor({ card, gone = false, boardLabels, actions }: CardEditorProps) {
  const { value: editor, set: setEditor, clear, restored } = useDraft<EditorDraft>(`card:${card.id}`, () => openEditor(card), EDITOR_DRAFT);
  const draft = editor.draft;
  const [labels, setLabels] = useState<BoardLabel[]>(card.labels ?? []);
  const [viewing, setViewing] = useState(() => draft.desc !== '');
  const [saving, setSaving] = useState(false);
  const edit = (change: Partial<CardDraft>) => setEditor((previous) => ({ ...previous, draft: { ...previous.draft, ...change } }));
  const conflicts = gone ? [] : conflictingFields(editor, card);
  const minutes = card.minutes ?? 0;
  const titleLimit = useFieldLimit('cardTitle', draft.title);
  const descLimit = useFieldLimit('cardDescription', draft.desc);
  const problem = titleLimit.problem ?? descLimit.problem;

  async function requestClose(reload: boolean) {
    if (saving) return;
    if (hasUnsavedEdits(editor) && !(await actions.confirmDiscard())) return;
    clear(editor);
    actions.close(reload);
  }

  async function save() {
    if (gone || conflicts.length > 0) return;
    setSaving(true);
    try {
      if (await actions.save(card, changesToSend(editor, card))) {
        clear(editor);
        actions.close(true);
      }
    } finally {
      setSaving(false);
    }
  }

  async function addLabel(name: string) {
    const added = await actions.addLabel(card, name);
    if (added) setLabels((previous) => (previous.some((label) => label.id === added.id) ? previous : [...previous, added]));
    return added !== null;
  }

  return (
    <ModalFrame label={`Editar tarefa ${card.title}`} className="board-editor" onDismiss={(how) => void requestClose(how === 'outside')}>
      <header className="board-editor__header">
        <h2 className="board-editor__heading">Editar tarefa</h2>
        <button type="button" className="ov-dialog__close" aria-label="Fechar" onClick={() => void requestClose(true)}>
          ×
        </button>
      </header>
      {gone && (
        <p className="board-editor__notice" role="alert">
          Esta tarefa foi arquivada ou excluída em outro lugar. O que você escreveu continua aqui para copiar; ela não pode mais ser salva.
        </p>
      )}
      {restored && !gone && <p className="board-field__note">Rascunho não salvo recuperado desta tarefa.</p>}
      <CardConflicts fields={conflicts} live={card} onSettle={(field, keep) => setEditor((previous) => settleField(previous, card, field, keep))} />
      <label className="board-field">
        <span className="board-field__label">Título</span>
        <textarea
          className="board-input"
          rows={titleRows(draft.title)}
          value={draft.title}
          {...titleLimit.inputProps}
          onChange={(event) => edit({ title: event.target.value.replace(/\r?\n/g, ' ') })}
        />
      </label>
      {titleLimit.hint}
      <div className="board-field">
        <span className="board-field__label" id="board-editor-difficulty">
          Dificuldade (energia)
        </span>
        <DifficultyPicker value={draft.difficulty} onChange={(difficulty) => edit({ difficulty })} label="Dificuldade (energia)" />
      </div>
      <div className="board-field">
        <label className="board-field__label" htmlFor="board-editor-due">
          Deadline
        </label>
        <div className="board-field__row">
          <DateField id="board-editor-due" className="board-input" value={draft.date} onChange={(date) => edit({ date })} />
          <button type="button" className="board-link" onClick={() => edit({ date: '' })}>
            limpar
          </button>
          <span className="board-field__note">23:59 BRT</span>
        </div>
      </div>
      <div className="board-field">
        <span className="board-field__label">Etiquetas</span>
        <div className="board-field__row">
          {labels.length === 0 && <span className="board-field__note">nenhuma</span>}
          {labels.map((label) => (
            <span key={label.id} className="board-chip">
              {label.name}
              <button
                type="button"
                className="board-chip__remove"
                disabled={gone}
                aria-label={`Remover label ${label.name}`}
                onClick={async () => {
                  if (await actions.removeLabel(card, label)) setLabels((previous) => previous.filter((entry) => entry.id !== label.id));
                }}
              >
                ×
              </button>
            </span>
          ))}
        </div>
        {!gone && <LabelPicker boardLabels={boardLabels} onCard={labels} onPick={addLabel} onOpen={actions.refreshLabels} />}
      </div>
      <div className="board-field">
        <div className="board-field__row">
          <label className="board-field__label" htmlFor="board-editor-desc">
            Descrição
          </label>
          {draft.desc !== '' && (
            <button type="button" className="board-link" onClick={() => setViewing((value) => !value)}>
              {viewing ? 'Editar' : 'Visualizar'}
            </button>
          )}
        </div>
        {viewing && draft.desc !== '' ? (
          <div className="board-editor__view">
            <RichReply text={draft.desc} />
          </div>
        ) : (
          <textarea id="board-editor-desc" className="board-input" rows={10} value={draft.desc} {...descLimit.inputProps} onChange={(event) => edit({ desc: event.target.value })} />
        )}
        {descLimit.hint}
      </div>
      {minutes > 0 && (
        <p className="board-field__note">
          <span aria-hidden="true">⏱</span> Tempo investido: {durationText(minutes)} (preservado ao salvar)
        </p>
      )}
      <footer className="board-editor__actions">
        <button type="button" className="ov-button ov-button--danger" disabled={gone} onClick={() => actions.archive(card)}>
          <span aria-hidden="true">🗄</span> Arquivar
        </button>
        {card.list !== DONE && !gone && (
          <>
            <button type="button" className="ov-button" onClick={() => actions.hunt(card)}>
              <span aria-hidden="true">▶</span> Sessão de foco
            </button>
            <button type="button" className="ov-button" title="Mover para Done: dispara as recompensas" onClick={() => actions.complete(card)}>
              <span aria-hidden="true">✓</span> Concluir
            </button>
          </>
        )}
        <button
          type="button"
          className="ov-button ov-button--primary"
          disabled={saving || gone || conflicts.length > 0 || problem !== null}
          title={conflicts.length > 0 ? 'Escolha antes qual valor fica nos campos alterados em outro lugar' : (problem ?? undefined)}
          onClick={() => void save()}
        >
          {saving ? 'Salvando…' : <><span aria-hidden="true">✔</span> Salvar</>}
        </button>
      </footer>
    </ModalFrame>
  );
}
