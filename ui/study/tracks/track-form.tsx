import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { DictationField } from '../../foundation/assistant/dictation-field';
import { firstProblem } from '../../foundation/limits/limit-state';
import { useFieldLimit } from '../../foundation/limits/use-field-limit';
import { pendingSourceName, type PendingSource, type TrackForm } from './create-track-flow';

export const EMPTY_FORM: TrackForm = { title: '', topic: '', guidance: '', level: '1', questions_per_lesson: '4' };

interface TrackFormProps {
  form: TrackForm;
  sources: PendingSource[];
  labels: Record<string, string>;
  progress: string;
  busy: boolean;
  onChange(form: TrackForm): void;
  onSources(sources: PendingSource[]): void;
  onCreate(): void;
  onCancel(): void;
}

export function TrackFormView({ form, sources, labels, progress, busy, onChange, onSources, onCreate, onCancel }: TrackFormProps) {
  const [url, setUrl] = useState('');
  const picker = useRef<HTMLInputElement>(null);
  const titleField = useRef<HTMLInputElement | HTMLTextAreaElement | null>(null);
  useEffect(() => titleField.current?.focus(), []);
  const set = (field: keyof TrackForm) => (value: string) => onChange({ ...form, [field]: value });
  const addUrl = () => {
    const trimmed = url.trim();
    if (!trimmed) return;
    onSources([...sources, { kind: 'url', url: trimmed }]);
    setUrl('');
  };
  const tooMuch = firstProblem([['trackTitle', form.title], ['trackTopic', form.topic], ['trackGuidance', form.guidance]]);
  const urlLimit = useFieldLimit('sourceUrl', url);
  const createLabel = progress || (busy ? 'criando…' : sources.length > 0 ? `Criar e enviar ${sources.length}` : 'Criar');

  return (
    <form
      className="study-form"
      aria-label="Nova trilha"
      onSubmit={(event) => {
        event.preventDefault();
        if (!busy && !tooMuch) onCreate();
      }}
    >
      <DictationField singleLine value={form.title} onChange={set('title')} label="Título" placeholder="Título (ex: Logaritmos)" inputRef={titleField} disabled={busy} limit="trackTitle" />
      <DictationField value={form.topic} onChange={set('topic')} label="O que estudar, em detalhe" placeholder="O que estudar, em detalhe" rows={3} disabled={busy} limit="trackTopic" />
      <DictationField value={form.guidance} onChange={set('guidance')} label="Preferências (opcional)" placeholder="Preferências (opcional)" rows={2} disabled={busy} limit="trackGuidance" />
      <fieldset className="study-form__sources">
        <legend>Fontes (opcional)</legend>
        {sources.length > 0 && (
          <ul className="study-form__pending">
            {sources.map((source, index) => (
              <li key={`${pendingSourceName(source)}-${index}`}>
                <span>{pendingSourceName(source)}</span>
                <button type="button" className="ov-button" aria-label={`Remover ${pendingSourceName(source)}`} disabled={busy} onClick={() => onSources(sources.filter((_, at) => at !== index))}>
                  ×
                </button>
              </li>
            ))}
          </ul>
        )}
        <div className="study-row">
          <button type="button" className="ov-button" disabled={busy} onClick={() => picker.current?.click()}>
            + Arquivo
          </button>
          <input
            ref={picker}
            type="file"
            multiple
            hidden
            aria-label="Arquivos da trilha"
            onChange={(event) => {
              const files = [...(event.target.files ?? [])];
              event.target.value = '';
              if (files.length) onSources([...sources, ...files.map((file) => ({ kind: 'file' as const, file }))]);
            }}
          />
          <input
            className="study-input"
            value={url}
            placeholder="ou uma URL"
            aria-label="ou uma URL"
            disabled={busy}
            {...urlLimit.inputProps}
            onChange={(event) => setUrl(event.target.value)}
            onKeyDown={(event: KeyboardEvent<HTMLInputElement>) => {
              if (event.key === 'Enter') {
                event.preventDefault();
                addUrl();
              }
            }}
          />
          <button type="button" className="ov-button" aria-label="Adicionar URL às fontes" disabled={!url.trim() || busy} onClick={addUrl}>
            +
          </button>
        </div>
        {urlLimit.hint}
        <p className="study-muted">Com fontes, a lição do dia nasce do SEU material: cada arquivo é indexado no motor de estudo da trilha.</p>
      </fieldset>
      <div className="study-row">
        <label className="study-field">
          Nível inicial
          <select value={form.level} disabled={busy} onChange={(event) => set('level')(event.target.value)}>
            {Object.keys(labels).map((key) => (
              <option key={key} value={key}>{`${key}: ${labels[key]}`}</option>
            ))}
          </select>
        </label>
        <label className="study-field">
          Questões
          <input type="number" min={1} max={10} value={form.questions_per_lesson} disabled={busy} onChange={(event) => set('questions_per_lesson')(event.target.value)} />
        </label>
      </div>
      <div className="study-row">
        <button type="submit" className="ov-button ov-button--primary" disabled={busy || tooMuch !== null}>
          {createLabel}
        </button>
        <button type="button" className="ov-button" disabled={busy} onClick={onCancel}>
          Cancelar
        </button>
      </div>
    </form>
  );
}
