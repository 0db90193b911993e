import { KnowledgeTree } from '../knowledge-tree/knowledge-tree';
import { foundationConcepts } from './lecture-rules';
import { ConceptCard } from './paper-details';
import type { Paper, Prerequisite } from './paper-records';

export function FoundationsTab({ paper, onZoom, onTrack }: { paper: Paper; onZoom(concept: Prerequisite): void; onTrack(concept: Prerequisite): void }) {
  const concepts = foundationConcepts(paper);
  const group = { titulo: paper.title || 'Fundamentos do Artigo', conceitos: concepts };
  const byName = new Map((paper.prerequisites_dag ?? []).map((concept) => [concept.name, concept]));
  return (
    <div className="papers-tab">
      <KnowledgeTree
        trackGroups={[group]}
        allGroups={[group]}
        trackTitle={group.titulo}
        showScope={false}
        measure="acertos"
        onAsk={(node) => {
          const concept = byName.get(node.name);
          if (concept) onZoom(concept);
        }}
      />
      <ul className="papers-concepts">
        {(paper.prerequisites_dag ?? []).map((concept) => (
          <ConceptCard key={concept.id ?? concept.name} concept={concept} line={`${concept.domain ?? ''} · Página ${concept.page ?? 1} do PDF`}>
            {(concept.parents ?? []).length > 0 && <p>Depende de: {(concept.parents ?? []).join(', ')}</p>}
            <p>{concept.why_needed}</p>
            {concept.intuition_md && <p className="papers-muted">Intuição: {concept.intuition_md}</p>}
            <p className="papers-row">
              <button type="button" className="ov-button" onClick={() => onZoom(concept)}>
                Aprofundar Fundamento
              </button>
              <button type="button" className="ov-button" onClick={() => onTrack(concept)}>
                Criar Trilha em Estudo
              </button>
            </p>
          </ConceptCard>
        ))}
      </ul>
    </div>
  );
}

interface VerificationProps {
  paper: Paper;
  answers: number[];
  sending: boolean;
  onChoose(question: number, option: number): void;
  onSubmit(): void;
  onSynthesis(): void;
}

export function VerificationTab({ paper, answers, sending, onChoose, onSubmit, onSynthesis }: VerificationProps) {
  const questions = paper.questions ?? [];
  const answered = Boolean(paper.answered_at);
  return (
    <div className="papers-tab">
      <h3>Verificação de Compreensão</h3>
      <p className="papers-kicker">Teste seu domínio sobre o artigo</p>
      <p className="papers-muted">
        Responder conclui a revisão do artigo, concede EXP + INT na sua ficha e agenda na repetição espaçada (FSRS) os pontos que precisarem de reforço.
      </p>
      {questions.length === 0 ? (
        <p>Este artigo não tem questões porque a aula não foi gerada. Sem aula não há o que verificar, nem EXP a receber.</p>
      ) : (
        <>
          <ol className="papers-questions">
            {questions.map((question, index) => (
              <li key={index} className="papers-card">
                <fieldset disabled={answered}>
                  <legend>
                    <span className="papers-kicker">
                      Questão {index + 1} de {questions.length}
                    </span>{' '}
                    <span className="papers-chip">Bloom: {question.bloom}</span>
                    <span className="papers-question">{question.prompt}</span>
                  </legend>
                  {question.options.map((option, optionIndex) => (
                    <label key={optionIndex} className="papers-option">
                      <input type="radio" name={`papers-q-${index}`} checked={answers[index] === optionIndex} onChange={() => onChoose(index, optionIndex)} />
                      <span className="papers-mono">{String.fromCharCode(65 + optionIndex)}</span> {option}
                    </label>
                  ))}
                </fieldset>
              </li>
            ))}
          </ol>
          {answered ? (
            <button type="button" className="ov-button ov-button--primary" onClick={onSynthesis}>
              Ver Gabarito e Síntese
            </button>
          ) : (
            <button type="button" className="ov-button ov-button--primary" disabled={sending} onClick={onSubmit}>
              {sending ? 'Corrigindo...' : 'Concluir Revisão e Receber EXP'}
            </button>
          )}
        </>
      )}
    </div>
  );
}

export interface PaperResult {
  correct: number;
  total: number;
  exp: number;
}

export function SynthesisTab({ paper, result, marks, onOpenTrack }: { paper: Paper; result: PaperResult | null; marks: number; onOpenTrack(trackId: string): void }) {
  const questions = paper.questions ?? [];
  const answers = paper.answers ?? [];
  return (
    <div className="papers-tab">
      <h3>Síntese da Revisão</h3>
      <p className="papers-kicker">{result ? `Placar: ${result.correct} de ${result.total} questões` : 'Resumo e Flashcards do Artigo'}</p>
      <p>
        Zooms cognitivos realizados: {paper.zooms?.length ?? paper.zoom_count ?? 0} · Suas anotações no PDF: {marks}
      </p>
      {result && result.exp > 0 && <p className="papers-chip papers-chip--ok">+{result.exp} EXP · +1 INT</p>}
      {paper.answered_at && (
        <ol className="papers-questions">
          {questions.map((question, index) => {
            const right = Number(answers[index]) === Number(question.answer_index);
            return (
              <li key={index} className="papers-card">
                <p>
                  Questão {index + 1}: {question.prompt}
                </p>
                <span className={`papers-chip papers-chip--${right ? 'ok' : 'bad'}`}>{right ? 'Acertou' : 'Para revisão FSRS'}</span>
                <p className="papers-muted">Explicação do Professor: {question.explanation}</p>
              </li>
            );
          })}
        </ol>
      )}
      {paper.linked_track_id && (
        <p>
          Você criou uma Trilha de Estudo a partir dos fundamentos deste artigo.{' '}
          <button type="button" className="papers-link" onClick={() => onOpenTrack(paper.linked_track_id!)}>
            Abrir Trilha em Estudo
          </button>
        </p>
      )}
    </div>
  );
}
