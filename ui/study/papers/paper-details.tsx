import type { ReactNode } from 'react';
import type { Paper, Prerequisite } from './paper-records';
import { pageChip, stepCount } from './lecture-rules';
import { importanceChip } from './paper-tables';

export interface DetailsActions {
  onPlay(): void;
  onRead(section?: number): void;
  onRemove(): void;
  onRegenerate(): void;
  onOpenTree(): void;
  onConceptZoom(concept: Prerequisite): void;
  onConceptTrack(concept: Prerequisite): void;
}

interface PaperDetailsProps extends DetailsActions {
  paper: Paper | null;
  loading: boolean;
  regenerating: boolean;
  trackBusyFor: string | null;
}

function failedLine(paper: Paper): string | null {
  const failed = paper.grounding?.generation?.sections_failed ?? [];
  if (failed.length === 0) return null;
  const lead = failed.length === 1 ? 'Uma parte do artigo ficou' : `${failed.length} partes do artigo ficaram`;
  return `${lead} sem aula: ${failed.map((part) => part.title).join('; ')}.`;
}

/** A prerequisite's card: name and importance, a line under it, the given details and actions. */
export function ConceptCard({ concept, line, children }: { concept: Prerequisite; line: string; children: ReactNode }) {
  const chip = importanceChip(concept.importance);
  return (
    <li className="papers-concept">
      <p className="papers-row papers-row--spread">
        <strong>{concept.name}</strong>
        <span className={`papers-chip papers-chip--${chip.tone}`}>{chip.label}</span>
      </p>
      <p className="papers-muted">{line}</p>
      {children}
    </li>
  );
}

/** The right column: the selected paper's overview. */
export function PaperDetails({ paper, loading, regenerating, trackBusyFor, ...actions }: PaperDetailsProps) {
  if (loading && !paper) {
    return (
      <p className="papers-muted" role="status">
        Carregando estrutura do artigo...
      </p>
    );
  }
  if (!paper) {
    return (
      <section className="papers-card papers-hero">
        <h2 className="papers-card__title">Dê Play e assista ao Professor apresentando seu artigo no PDF</h2>
        <p className="papers-muted">
          Suba um PDF para abrir a visão original interativa. O Professor narra em voz alta, dá zoom nas equações, grifa os pontos-chave e
          responde seus Zooms Cognitivos na hora.
        </p>
      </section>
    );
  }
  const failed = paper.status === 'LESSON_FAILED';
  const sections = paper.sections ?? [];
  const summary = paper.summary_5c;
  const contributions = (summary?.contributions ?? []).slice(0, 3);
  const hasSummary = Boolean(summary && (summary.problem_solved || summary.tldr || summary.context || summary.correctness || contributions.length > 0));
  const prerequisites = paper.prerequisites_dag ?? [];
  const partsFailed = failedLine(paper);
  const regenerateLabel = regenerating ? 'Gerando a aula, leva de 1 a 3 minutos...' : 'Gerar a aula de novo';

  return (
    <div className="papers-details">
      <section className="papers-card papers-header" aria-labelledby="papers-title">
        <p className="papers-row">
          <span className="papers-kicker">{paper.source_kind === 'arxiv' ? `arXiv · ${paper.arxiv_id ?? ''}` : 'PDF Original'}</span>
          <span className="papers-chip">{paper.level_label || `Nível ${paper.level ?? 5}`}</span>
          {paper.answered_at && <span className="papers-chip papers-chip--ok">Revisado · +{paper.exp_awarded ?? 0} EXP</span>}
        </p>
        <h2 id="papers-title" className="papers-title">
          {paper.title}
        </h2>
        {(paper.authors ?? []).length > 0 && <p className="papers-muted">{(paper.authors ?? []).join(', ')}</p>}
        <div className="papers-row">
          {!failed && (
            <button type="button" className="ov-button ov-button--primary" onClick={actions.onPlay}>
              Dar Play na Aula (Voz + PDF)
            </button>
          )}
          <button type="button" className="ov-button" onClick={() => actions.onRead()}>
            {failed ? 'Ler o PDF' : 'Estudar com o Professor no PDF'}
          </button>
          <button type="button" className="ov-button ov-button--ghost" onClick={actions.onRemove}>
            Remover artigo
          </button>
        </div>
      </section>

      {failed && (
        <section className="papers-card papers-card--bad" role="status">
          <h3 className="papers-card__title">A aula deste artigo não foi gerada</h3>
          {paper.grounding?.generation?.error && <p>Motivo: {paper.grounding.generation.error} </p>}
          <p>O PDF continua disponível para leitura, anotações e Zoom Cognitivo. Sem a aula não há Verificação nem EXP.</p>
          <button type="button" className="ov-button" disabled={regenerating} onClick={actions.onRegenerate}>
            {regenerateLabel}
          </button>
        </section>
      )}

      {hasSummary && summary && (
        <section className="papers-card papers-summary" aria-label="Resumo do artigo">
          <div>
            <h3>Problema e Contexto</h3>
            <p>{summary.problem_solved || summary.tldr || summary.context}</p>
          </div>
          <div>
            <h3>Contribuições Chave</h3>
            <ul>
              {contributions.map((contribution) => (
                <li key={contribution}>{contribution}</li>
              ))}
            </ul>
          </div>
          <div>
            <h3>Solidez e Escopo</h3>
            <p>{summary.correctness || summary.category}</p>
          </div>
        </section>
      )}

      {sections.length > 0 && (
        <section className="papers-card" aria-labelledby="papers-outline">
          <h3 id="papers-outline" className="papers-card__title">
            Roteiro da Aula ({sections.length} seções · {stepCount(sections)} passos no PDF)
          </h3>
          <p className="papers-muted">Clique numa seção para assistir a partir dela</p>
          {partsFailed && (
            <p className="papers-warn">
              {partsFailed}
              {!paper.answered_at && (
                <>
                  {' '}
                  <button type="button" className="papers-link" disabled={regenerating} onClick={actions.onRegenerate}>
                    {regenerating ? 'Gerando a aula de novo...' : 'Gerar a aula de novo'}
                  </button>
                </>
              )}
            </p>
          )}
          <ol className="papers-sections">
            {sections.map((section, index) => (
              <li key={section.id ?? index}>
                <button type="button" className="papers-section" onClick={() => actions.onRead(index)}>
                  <span className="papers-section__head">
                    <strong>{section.title}</strong>
                    <span className="papers-chip">{pageChip(section)}</span>
                  </span>
                  <span>{section.key_takeaway}</span>
                  <span className="papers-muted">{section.presentation_steps?.length ?? 0} passos narrados no PDF</span>
                </button>
              </li>
            ))}
          </ol>
        </section>
      )}

      {prerequisites.length > 0 && (
        <section className="papers-card" aria-labelledby="papers-prereq">
          <div className="papers-row papers-row--spread">
            <div>
              <h3 id="papers-prereq" className="papers-card__title">
                Base de Conhecimento Necessária
              </h3>
              <p className="papers-muted">Fundamentos e pré-requisitos do artigo</p>
            </div>
            <button type="button" className="ov-button" onClick={actions.onOpenTree}>
              Abrir Grafo de Fundamentos
            </button>
          </div>
          <ul className="papers-concepts">
            {prerequisites.map((concept) => (
              <ConceptCard key={concept.id ?? concept.name} concept={concept} line={`${concept.domain ?? ''} · Pág. ${concept.page ?? 1}`}>
                <p>{concept.why_needed}</p>
                <p className="papers-row">
                  <button type="button" className="ov-button" onClick={() => actions.onConceptZoom(concept)}>
                    Zoom Cognitivo
                  </button>
                  <button type="button" className="ov-button" disabled={trackBusyFor === concept.name} onClick={() => actions.onConceptTrack(concept)}>
                    {trackBusyFor === concept.name ? 'Criando trilha...' : 'Criar Trilha de Estudo'}
                  </button>
                </p>
              </ConceptCard>
            ))}
          </ul>
        </section>
      )}
    </div>
  );
}
