import { RefreshCw } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { StudyText } from '../text/study-text';
import { ResultViewer } from './result-viewer';
import { TeachingRating } from './teaching-rating';
import type { Id, TeachingJob } from './tutor-records';
import { errorText, materialKind } from './tutor-texts';
import './tutor.css';

interface MaterialsPage {
  results?: TeachingJob[];
  has_more?: boolean;
}

/** Page 1 replaces the list; later pages add only the jobs not listed yet. */
export function mergeMaterials(current: TeachingJob[], incoming: TeachingJob[], page: number): TeachingJob[] {
  if (page === 1) return incoming;
  const known = new Set(current.map((job) => String(job.id)));
  return [...current, ...incoming.filter((job) => !known.has(String(job.id)))];
}

const materialTitle = (job: TeachingJob) => job.payload?.question || job.payload?.excerpt || 'Explicação da aula';
const materialDate = (job: TeachingJob) => (job.created_at ? new Date(job.created_at).toLocaleDateString('pt-BR') : '');

/** "Suas explicações e materiais": what the teacher prepared for the track, newest first. */
export function MaterialsPanel({ trackId }: { trackId: Id }) {
  const [jobs, setJobs] = useState<TeachingJob[]>([]);
  const [page, setPage] = useState(1);
  const [hasMore, setHasMore] = useState(false);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState('');
  const [expanded, setExpanded] = useState<string | null>(null);
  const sequence = useRef(0);

  const load = useCallback(
    async (wanted: number) => {
      const mine = ++sequence.current;
      setLoading(true);
      setError('');
      try {
        const answer = await api.getTeachingMaterials<MaterialsPage>(trackId, wanted);
        if (mine !== sequence.current) return;
        const incoming = Array.isArray(answer?.results) ? answer.results : [];
        setJobs((current) => mergeMaterials(current, incoming, wanted));
        setHasMore(answer?.has_more === true);
        setPage(wanted);
      } catch (failure) {
        if (mine === sequence.current) setError(errorText(failure, 'Falha ao carregar os materiais.'));
      } finally {
        if (mine === sequence.current) setLoading(false);
      }
    },
    [trackId],
  );

  useEffect(() => {
    setJobs([]);
    setExpanded(null);
    setHasMore(false);
    void load(1);
    return () => {
      sequence.current += 1;
    };
  }, [load]);

  return (
    <section className="study-box" aria-labelledby={`materials-${trackId}`}>
      <div className="study-row study-row--spread">
        <h3 id={`materials-${trackId}`} className="study-box__title">
          Suas explicações e materiais
        </h3>
        <button type="button" className="ov-button" aria-label="Atualizar materiais" title="Atualizar materiais" disabled={loading} onClick={() => void load(1)}>
          <RefreshCw size={14} aria-hidden="true" />
        </button>
      </div>
      {error && (
        <p className="tutor-error" role="alert">
          {error}
        </p>
      )}
      {!loading && !error && jobs.length === 0 && <p className="study-muted">As explicações pedidas ao professor ficam disponíveis aqui.</p>}
      {jobs.length > 0 && (
        <ul className="tutor-materials">
          {jobs.map((job) => {
            const key = String(job.id);
            const open = expanded === key;
            return (
              <li key={key}>
                <button type="button" className="tutor-material__head" aria-expanded={open} onClick={() => setExpanded(open ? null : key)}>
                  <span>{materialTitle(job)}</span>
                  <span className="study-muted">{`${materialDate(job)} · ${materialKind(job.result?.format)}`}</span>
                </button>
                {open && (
                  <div className="tutor-material__body">
                    {job.result?.answer && <StudyText text={job.result.answer} />}
                    {job.result && <ResultViewer jobId={job.id} result={job.result} />}
                    <TeachingRating jobId={job.id} />
                  </div>
                )}
              </li>
            );
          })}
        </ul>
      )}
      {loading && <p className="study-muted">carregando…</p>}
      {hasMore && !loading && (
        <button type="button" className="ov-button" onClick={() => void load(page + 1)}>
          Ver anteriores
        </button>
      )}
    </section>
  );
}
