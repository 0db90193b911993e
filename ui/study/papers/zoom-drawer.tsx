import { useState, type FormEvent } from 'react';
import { useFieldLimit } from '../../foundation/limits/use-field-limit';
import { StudyText } from '../text/study-text';
import { zoomTrail } from './lecture-rules';
import type { ZoomRecord } from './paper-records';

interface ZoomDrawerProps {
  zooms: ZoomRecord[];
  active: ZoomRecord | null;
  loading: boolean;
  voiceFor: string | null;
  savingReview: boolean;
  creatingTrack: boolean;
  onActivate(zoom: ZoomRecord): void;
  onListen(zoom: ZoomRecord): void;
  onShowMark(zoom: ZoomRecord): void;
  onFlashcard(zoom: ZoomRecord): void;
  onTrack(zoom: ZoomRecord): void;
  onDeeper(zoom: ZoomRecord, name: string, why: string, question: string): void;
  onAsk(zoom: ZoomRecord, question: string): void;
}

/** The cognitive zoom drawer: the trail to the active zoom, its answer and where to go from it. */
export function ZoomDrawer(props: ZoomDrawerProps) {
  const { zooms, active, loading } = props;
  const [question, setQuestion] = useState('');
  const questionLimit = useFieldLimit('zoomQuestion', question);

  if (loading) {
    return (
      <p className="papers-muted" role="status">
        O Professor está destrinchando os fundamentos e destacando no PDF...
      </p>
    );
  }
  if (!active) {
    return <p className="papers-muted">Clique em qualquer parágrafo do PDF ou use um dos botões abaixo para abrir um Zoom Cognitivo.</p>;
  }
  const trail = zoomTrail(zooms, active);
  const ask = (event: FormEvent) => {
    event.preventDefault();
    if (!question.trim() || questionLimit.problem) return;
    props.onAsk(active, question.trim());
    setQuestion('');
  };

  return (
    <div className="papers-zoom">
      <nav aria-label="Trilha do zoom" className="papers-row papers-trail">
        <span>Artigo</span>
        {trail.map((zoom, index) => (
          <span key={zoom.id}>
            {' / '}
            <button type="button" className="papers-link" aria-current={zoom.id === active.id ? 'true' : undefined} onClick={() => props.onActivate(zoom)}>
              Nv.{index + 1}: {zoom.concept_name || 'Trecho'}
            </button>
          </span>
        ))}
      </nav>
      <article className="papers-card">
        <p className="papers-row papers-row--spread">
          <strong>{active.concept_name || 'Trecho'}</strong>
          <span className="papers-chip">Profundidade {active.depth ?? 1}</span>
        </p>
        <button type="button" className="ov-button" onClick={() => props.onListen(active)}>
          {props.voiceFor === active.id ? 'Pausar voz' : 'Ouvir explicação'}
        </button>
        {active.excerpt && <blockquote className="papers-quote">“{active.excerpt.slice(0, 220)}”</blockquote>}
        <StudyText text={active.answer_md ?? ''} />
        <p className="papers-row">
          <button type="button" className="ov-button" onClick={() => props.onShowMark(active)}>
            Ver marcação no PDF (Pág. {active.page_number ?? 1})
          </button>
          <button type="button" className="ov-button" disabled={Boolean(active.review_item_id) || props.savingReview} onClick={() => props.onFlashcard(active)}>
            {active.review_item_id ? 'Salvo no FSRS' : props.savingReview ? 'Salvando...' : 'Virar Flashcard FSRS'}
          </button>
          <button type="button" className="ov-button" disabled={Boolean(active.spawned_track_id) || props.creatingTrack} onClick={() => props.onTrack(active)}>
            {active.spawned_track_id ? 'Trilha criada' : 'Criar Trilha'}
          </button>
        </p>
      </article>
      {(active.sub_concepts ?? []).length > 0 && (
        <section>
          <h4>Ir mais fundo (+1 nível na base de conhecimento):</h4>
          <ul className="papers-subconcepts">
            {(active.sub_concepts ?? []).map((sub) => (
              <li key={sub.name}>
                <strong>{sub.name}</strong> <span className="papers-muted">{sub.why}</span>{' '}
                <button
                  type="button"
                  className="ov-button"
                  aria-label={`Zoom +1: ${sub.name}`}
                  onClick={() => props.onDeeper(active, sub.name, sub.why || sub.name, sub.question_hint || `Explique os fundamentos de ${sub.name}`)}
                >
                  Zoom +1
                </button>
              </li>
            ))}
          </ul>
        </section>
      )}
      <form className="papers-import" onSubmit={ask}>
        <label htmlFor="papers-zoom-question">Perguntar mais a fundo ao Professor sobre este ponto:</label>
        <div className="papers-row">
          <input
            id="papers-zoom-question"
            className="papers-input"
            placeholder="Ex: De onde vem esse termo na equação?"
            value={question}
            {...questionLimit.inputProps}
            onChange={(event) => setQuestion(event.target.value)}
          />
          <button type="submit" className="ov-button" disabled={!question.trim()}>
            Perguntar
          </button>
        </div>
        {questionLimit.hint}
      </form>
    </div>
  );
}
