import { useFieldLimit } from '../../foundation/limits/use-field-limit';
import { CATEGORY_CHOICES, type NoteDraft } from './note-rules';

interface NoteFieldsProps {
  draft: NoteDraft;
  onChange: (draft: NoteDraft) => void;
  disabled: boolean;
  contentRows: number;
}

/** Title, pin, content, tags and category: the same fields in the composer and the editor. */
export function NoteFields({ draft, onChange, disabled, contentRows }: NoteFieldsProps) {
  const set = <K extends keyof NoteDraft>(key: K, value: NoteDraft[K]) => onChange({ ...draft, [key]: value });
  const titleLimit = useFieldLimit('noteTitle', draft.title);
  const contentLimit = useFieldLimit('noteContent', draft.content);
  return (
    <div className="note-fields">
      <div className="note-fields__row">
        <input
          className="note-fields__title"
          aria-label="Título"
          placeholder="Título"
          value={draft.title}
          {...titleLimit.inputProps}
          disabled={disabled}
          data-autofocus
          onChange={(event) => set('title', event.target.value)}
        />
        <button
          type="button"
          className="ov-button note-fields__pin"
          aria-pressed={draft.pinned}
          disabled={disabled}
          onClick={() => set('pinned', !draft.pinned)}
        >
          {draft.pinned ? 'Desafixar' : 'Fixar'}
        </button>
      </div>
      {titleLimit.hint}
      <textarea
        aria-label="Conteúdo da nota"
        placeholder="Conteúdo da nota…"
        rows={contentRows}
        value={draft.content}
        {...contentLimit.inputProps}
        disabled={disabled}
        onChange={(event) => set('content', event.target.value)}
      />
      {contentLimit.hint}
      <div className="note-fields__row">
        <input
          aria-label="Tags (separadas por vírgula)"
          placeholder="Tags (separadas por vírgula)"
          value={draft.tagsText}
          disabled={disabled}
          onChange={(event) => set('tagsText', event.target.value)}
        />
        <select aria-label="Categoria" value={draft.category} disabled={disabled} onChange={(event) => set('category', event.target.value)}>
          {CATEGORY_CHOICES.map(([key, label]) => (
            <option key={key} value={key}>
              {label}
            </option>
          ))}
        </select>
      </div>
    </div>
  );
}
