import { FileText, File as FileIcon, PenLine, Video } from 'lucide-react';
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { api } from '../../foundation/api/client';
import type { Id, SourceAdded, TrackSource } from './study-records';
import { sourceIcon, statusOf } from './study-rules';
import { useTrackSources } from './use-track-sources';
import { useFieldLimit } from '../../foundation/limits/use-field-limit';

const ICONS = { document: FileText, video: Video, pen: PenLine, file: FileIcon };

interface SourcesPanelProps {
  trackId: Id;
  reloadKey: number;
  /** The handwritten-note action, placed after "+ Arquivo" by the ink feature; disabled while an action runs. */
  noteAction?: (busy: boolean) => ReactNode;
  /** Tells the page how many sources the track has (the lesson card counts them). */
  onCount?(count: number): void;
}

const errorText = (error: unknown) => `Erro: ${error instanceof Error ? error.message : String(error)}`;

function SourceChip({ source }: { source: TrackSource }) {
  const status = statusOf(source.status);
  if (status === 'PROCESSING') return <span className="study-chip">indexando</span>;
  if (status === 'ERROR') return <span className="study-chip study-chip--bad">erro</span>;
  if (status === 'READY' && source.meta?.indexed_pages != null) {
    return <span className="study-chip study-chip--ok" title="indexada">{`${source.meta.indexed_pages} pág.`}</span>;
  }
  return null;
}

export function SourcesPanel({ trackId, reloadKey, noteAction, onCount }: SourcesPanelProps) {
  const { state, reload } = useTrackSources(trackId, reloadKey);
  const count = state.sources.length;
  useEffect(() => onCount?.(count), [count, onCount]);
  const [busy, setBusy] = useState(false);
  const [line, setLine] = useState('');
  const [url, setUrl] = useState('');
  const urlLimit = useFieldLimit('sourceUrl', url);
  const picker = useRef<HTMLInputElement>(null);

  async function act(run: () => Promise<string>) {
    setBusy(true);
    try {
      setLine(await run());
      void reload(true);
    } catch (error) {
      setLine(errorText(error));
    } finally {
      setBusy(false);
    }
  }
  const added = (answer: SourceAdded, fallback: string) =>
    statusOf(answer?.status) === 'READY'
      ? `"${answer.title ?? fallback}" já estava indexada.`
      : `"${answer?.title ?? fallback}" enviada: o motor de estudo está indexando (alguns minutos).`;
  const addUrl = () => {
    const trimmed = url.trim();
    if (!trimmed || busy) return;
    void act(async () => {
      const answer = await api.addTrackSourceUrl<SourceAdded>(trackId, trimmed);
      setUrl('');
      return added(answer, trimmed);
    });
  };

  let body: ReactNode;
  if (state.loading) body = <p className="study-muted">carregando…</p>;
  else if (state.error) {
    body = (
      <p className="study-muted">
        Não foi possível carregar as fontes.{' '}
        <button type="button" className="ov-button" onClick={() => void reload(false)}>
          Tentar novamente
        </button>
      </p>
    );
  } else if (count === 0) body = <p className="study-muted">Nenhuma fonte ainda. Suba um PDF, texto ou link e a lição de amanhã nasce do SEU material.</p>;
  else {
    body = (
      <ul className="study-sources">
        {state.sources.map((source) => {
          const Icon = ICONS[sourceIcon(source.title)];
          const failed = statusOf(source.status) === 'ERROR';
          return (
            <li key={String(source.id)} className="study-source">
              <span className="study-source__row">
                <Icon size={14} aria-hidden="true" />
                <span className="study-source__title">{source.title}</span>
                <SourceChip source={source} />
                {failed && source.kind !== 'imported' && (
                  <button
                    type="button"
                    className="ov-button"
                    disabled={busy}
                    onClick={() =>
                      void act(async () => {
                        await api.retryTrackSource(trackId, source.id);
                        return `"${source.title}" voltou para a fila de indexação.`;
                      })
                    }
                  >
                    tentar de novo
                  </button>
                )}
                <button
                  type="button"
                  className="ov-button"
                  title="Remover da trilha"
                  aria-label={`remover ${source.title}`}
                  disabled={busy}
                  onClick={() =>
                    void act(async () => {
                      await api.removeTrackSource(trackId, source.id);
                      return `"${source.title}" será removida da trilha.`;
                    })
                  }
                >
                  remover
                </button>
              </span>
              {failed && source.error?.message && (
                <span className="study-source__error">{[source.error.message, source.error.action].filter(Boolean).join(' ')}</span>
              )}
            </li>
          );
        })}
      </ul>
    );
  }

  return (
    <section className="study-box" aria-labelledby={`sources-${trackId}`}>
      <h3 id={`sources-${trackId}`} className="study-box__title">
        Fontes
        {count > 0 && <span className="study-muted">{` ${count} fonte(s)${state.indexing > 0 ? ` · ${state.indexing} indexando` : ''}`}</span>}
      </h3>
      {!state.configured && <p className="study-warn">Motor de estudo não configurado neste servidor: as fontes não serão indexadas.</p>}
      {body}
      <div className="study-row">
        <button type="button" className="ov-button" disabled={busy} onClick={() => picker.current?.click()}>
          {busy ? 'enviando…' : '+ Arquivo'}
        </button>
        <input
          ref={picker}
          type="file"
          hidden
          aria-label="Arquivo da trilha"
          onChange={(event) => {
            const file = event.target.files?.[0];
            event.target.value = '';
            if (file) void act(async () => added(await api.addTrackSourceFile<SourceAdded>(trackId, file), file.name));
          }}
        />
        {noteAction?.(busy)}
        <input
          className="study-input"
          value={url}
          placeholder="ou cole uma URL (página, PDF, arXiv)"
          aria-label="ou cole uma URL (página, PDF, arXiv)"
          {...urlLimit.inputProps}
          onChange={(event) => setUrl(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter') {
              event.preventDefault();
              addUrl();
            }
          }}
        />
        <button type="button" className="ov-button" disabled={!url.trim() || busy} onClick={addUrl}>
          Adicionar
        </button>
      </div>
      {urlLimit.hint}
      {line && (
        <p className="study-muted" role="status">
          {line}
        </p>
      )}
    </section>
  );
}
