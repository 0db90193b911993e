import { useRef, useState, type FormEvent } from 'react';
import type { PaperListEntry } from './paper-records';
import { IMPORT_DEPTHS } from './paper-tables';
import { FIELD_LIMITS } from '../../foundation/limits/field-limits';

interface LibraryPanelProps {
  papers: PaperListEntry[] | null;
  loading: boolean;
  selectedId: string | null;
  level: number;
  uploading: boolean;
  importing: boolean;
  onLevel(level: number): void;
  onUpload(file: File): Promise<void>;
  onImport(reference: string): Promise<boolean>;
  onSelect(id: string): void;
}

function entryChip(paper: PaperListEntry): { text: string; tone: string } {
  if (paper.answered_at) return { text: `${paper.score_correct ?? 0}/${paper.score_total ?? 0}`, tone: 'ok' };
  if (paper.status === 'LESSON_FAILED') return { text: 'Sem aula', tone: 'warn' };
  return { text: `Nv. ${paper.level ?? 5}`, tone: '' };
}

export function entryLine(paper: PaperListEntry): string {
  const zooms = paper.zoom_count ?? 0;
  return `${paper.page_count || 1} pág. · ${paper.sections ?? 0} seções${zooms > 0 ? ` · ${zooms} zooms` : ''}`;
}

/** The left column: the import card and the user's library. */
export function LibraryPanel(props: LibraryPanelProps) {
  const { papers, loading, selectedId, level, uploading, importing } = props;
  const fileInput = useRef<HTMLInputElement>(null);
  const [reference, setReference] = useState('');
  const busy = uploading || importing;

  const pickFile = async () => {
    const file = fileInput.current?.files?.[0];
    if (!file) return;
    try {
      await props.onUpload(file);
    } finally {
      if (fileInput.current) fileInput.current.value = '';
    }
  };

  const submitImport = async (event: FormEvent) => {
    event.preventDefault();
    const typed = reference.trim();
    if (!typed || busy) return;
    if (await props.onImport(typed)) setReference('');
  };

  return (
    <div className="papers-library">
      <section className="papers-card" aria-labelledby="papers-new">
        <h2 id="papers-new" className="papers-card__title">
          Novo artigo <span className="papers-kicker">PDF ou arXiv</span>
        </h2>
        <input
          ref={fileInput}
          id="papers-file"
          className="papers-file"
          type="file"
          accept="application/pdf,.pdf"
          hidden
          onChange={() => void pickFile()}
        />
        <button type="button" className="papers-upload" disabled={busy} onClick={() => fileInput.current?.click()}>
          <strong>{uploading ? 'Processando PDF e preparando aula em áudio...' : 'Subir arquivo PDF do computador'}</strong>
          <span>Extrai páginas, coordenadas, equações e prepara a aula falada do Professor</span>
        </button>
        <form className="papers-import" onSubmit={(event) => void submitImport(event)}>
          <label htmlFor="papers-arxiv">Ou importe direto pelo ID / link do arXiv:</label>
          <div className="papers-row">
            <input
              id="papers-arxiv"
              className="papers-input"
              value={reference}
              maxLength={FIELD_LIMITS.arxivId.max}
              placeholder="1706.03762 ou https://arxiv.org/abs/1706.03762"
              onChange={(event) => setReference(event.target.value)}
            />
            <button type="submit" className="ov-button" disabled={busy || reference.trim() === ''}>
              Importar
            </button>
          </div>
        </form>
        <label className="papers-field">
          Profundidade inicial:
          <select value={level} onChange={(event) => props.onLevel(Number(event.target.value))}>
            {IMPORT_DEPTHS.map((depth) => (
              <option key={depth.level} value={depth.level}>
                {depth.label}
              </option>
            ))}
          </select>
        </label>
      </section>

      <section className="papers-card" aria-labelledby="papers-library-title">
        <h2 id="papers-library-title" className="papers-card__title">
          Sua biblioteca ({papers?.length ?? 0})
        </h2>
        {loading && papers === null ? (
          <p className="papers-muted" role="status">
            Carregando seus artigos...
          </p>
        ) : papers && papers.length > 0 ? (
          <ul className="papers-list">
            {papers.map((paper) => {
              const chip = entryChip(paper);
              return (
                <li key={paper.id}>
                  <button
                    type="button"
                    className={`papers-entry${paper.id === selectedId ? ' papers-entry--on' : ''}`}
                    aria-current={paper.id === selectedId ? 'true' : undefined}
                    onClick={() => props.onSelect(paper.id)}
                  >
                    <span className="papers-entry__title">{paper.title}</span>
                    <span className={`papers-chip${chip.tone ? ` papers-chip--${chip.tone}` : ''}`}>{chip.text}</span>
                    <span className="papers-entry__line">{entryLine(paper)}</span>
                  </button>
                </li>
              );
            })}
          </ul>
        ) : (
          <p className="papers-muted">Suba seu primeiro PDF ou informe um ID do arXiv para assistir à aula do Professor.</p>
        )}
      </section>
    </div>
  );
}
