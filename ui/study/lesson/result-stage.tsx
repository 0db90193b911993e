import { forwardRef } from 'react';
import { AlertTriangle, Check, GitBranch, X } from 'lucide-react';
import { StudyInline } from '../text/inline-text';
import type { Concept } from '../tracks/study-records';
import { studyDuration } from '../tracks/study-rules';
import { knowOf, MASTERY, masteryClass } from '../knowledge-tree/mastery';
import type { AnswerResult, ConceptDelta } from './lesson-types';
import { levelLine, nextStepLine, outcomeOf, scoreOf } from './result-rules';

interface ContestState {
  index: number | null;
  reason: string;
  sending: boolean;
}

interface ResultStageProps {
  result: AnswerResult;
  labels: Record<string, string>;
  deltas: ConceptDelta[] | null;
  concepts: Concept[];
  /** Waiting lessons when the room shows the pending lesson, else null. */
  waiting: number | null;
  lessonBusy: boolean;
  contest: ContestState;
  onTree(): void;
  onOpenNext(): void;
  onGenerate(): void;
  onBackToday(): void;
  onContest(index: number | null): void;
  onReason(reason: string): void;
  onDispute(): void;
}

const pct = (value: number) => `${Math.round(value * 100)}%`;

/** The correction: outcome and level, what changed in the knowledge estimate, the next step and each question. */
export const ResultStage = forwardRef<HTMLOListElement, ResultStageProps>(function ResultStage(props, correctionRef) {
  const { result, labels, deltas, concepts, waiting, lessonBusy, contest } = props;
  const outcome = outcomeOf(result);
  const score = scoreOf(result);
  const lesson = result.lesson;
  const rows: ConceptDelta[] = deltas ?? [...concepts].sort((a, b) => knowOf(a) - knowOf(b)).slice(0, 3).map((concept) => ({ name: concept.name, after: knowOf(concept) }));
  const questions = lesson?.questions ?? [];
  const answers = lesson?.answers ?? [];
  return (
    <div className="lesson-result">
      <section className={`lesson-banner lesson-banner--${outcome.role}`} aria-label="Resultado" tabIndex={-1} data-result-banner>
        <span className="study-kicker">{outcome.kicker}</span>
        <h2 className="lesson-banner__title">{outcome.title}</h2>
        <p>{levelLine(result, labels)}</p>
        <p className="study-row">
          {(result.exp_awarded ?? 0) > 0 && (
            <>
              <span className="study-chip study-chip--ok">{`+${result.exp_awarded} pontos`}</span>
              <span className="study-chip">+1 INT</span>
            </>
          )}
          {result.exp_result?.leveled_up && <span className="study-chip study-chip--ok">{`Nível ${result.exp_result.new_level} do Sistema`}</span>}
          {result.card_completed && <span className="study-chip">Card do dia concluído no Trello</span>}
          {lesson?.study_seconds != null && <span className="study-chip">{`${studyDuration(lesson.study_seconds)} de estudo`}</span>}
        </p>
        <p className="lesson-score">
          <strong>{`${score.correct}/${score.total}`}</strong> <span>{`${score.percent}% de acerto`}</span>
        </p>
      </section>

      {rows.length > 0 && (
        <section className="study-box">
          <h3 className="study-kicker">O QUE orvel APRENDEU SOBRE VOCÊ</h3>
          <ul className="lesson-deltas">
            {rows.map((row) => {
              const role = MASTERY[masteryClass({ p_know: row.after, opportunities: 1 })].role;
              return (
                <li key={row.name}>
                  <span>{row.name}</span>
                  <span className="study-mono">{row.before === undefined ? pct(row.after) : `${pct(row.before)} → ${pct(row.after)}`}</span>
                  <span className="study-mastery__track lesson-deltas__track">
                    <span className={`study-mastery__bar study-role--${role}${row.before !== undefined ? ' lesson-deltas__after--faded' : ''}`} style={{ width: pct(row.after) }} />
                    {row.before !== undefined && <span className="lesson-deltas__before" style={{ width: pct(row.before) }} />}
                  </span>
                </li>
              );
            })}
          </ul>
          <button type="button" className="ov-button" onClick={props.onTree}>
            <GitBranch size={14} aria-hidden="true" />
            {' Ver na árvore de conhecimento'}
          </button>
        </section>
      )}

      <section className="study-box">
        <h3 className="study-kicker">PRÓXIMO PASSO</h3>
        <p>{nextStepLine(result, waiting)}</p>
        <div className="study-row">
          {waiting !== null && waiting > 0 ? (
            <button type="button" className="ov-button ov-button--primary" onClick={props.onOpenNext}>
              {' Abrir a próxima lição'}
            </button>
          ) : (
            <button type="button" className="ov-button ov-button--primary" disabled={lessonBusy} onClick={props.onGenerate}>
              {lessonBusy ? 'orvel prepara a lição…' : 'Gerar próxima agora'}
            </button>
          )}
          <button type="button" className="ov-button" onClick={props.onBackToday}>
            Voltar para Hoje
          </button>
        </div>
      </section>

      <section aria-labelledby="lesson-correction">
        <h3 id="lesson-correction" className="study-kicker">
          CORREÇÃO
        </h3>
        <ol className="lesson-correction" ref={correctionRef}>
          {questions.map((question, index) => {
            const chosen = answers[index] ?? -1;
            const right = chosen === question.answer_index;
            const optionText = (at: number | undefined) => (at !== undefined && at >= 0 && question.options[at] !== undefined ? question.options[at] : '·');
            const wrong = !question.disputed && !right;
            return (
              <li key={index} className={`lesson-correction__item${wrong ? ' lesson-correction__item--wrong' : ''}`}>
                <p className="lesson-correction__head">
                  {question.disputed ? (
                    <AlertTriangle size={16} className="study-role-text--warn" aria-label="questão anulada" />
                  ) : right ? (
                    <Check size={16} className="study-role-text--ok" aria-label="acertou" />
                  ) : (
                    <X size={16} className="study-role-text--bad" aria-label="errou" />
                  )}
                  <span>
                    {`${index + 1}. `}
                    <StudyInline text={question.prompt} />
                  </span>
                </p>
                <p>
                  {right ? (
                    <>
                      {'Você marcou '}
                      <StudyInline text={optionText(chosen)} />.
                    </>
                  ) : (
                    <>
                      {'Você marcou '}
                      <StudyInline text={optionText(chosen)} />
                      {' · gabarito: '}
                      <StudyInline text={optionText(question.answer_index)} />
                    </>
                  )}
                </p>
                {question.explanation && (
                  <div className="study-muted">
                    <StudyInline text={question.explanation} />
                  </div>
                )}
                {question.disputed && <p className="study-role-text--warn">{' questão anulada: fora da conta'}</p>}
                {wrong && contest.index !== index && (
                  <button type="button" className="study-link" onClick={() => props.onContest(index)}>
                    {' o gabarito está errado'}
                  </button>
                )}
                {wrong && contest.index === index && (
                  <div className="lesson-contest">
                    <input
                      className="study-input"
                      aria-label="Por que o gabarito está errado? (opcional)"
                      placeholder="Por que o gabarito está errado? (opcional)"
                      value={contest.reason}
                      autoFocus
                      onChange={(event) => props.onReason(event.target.value)}
                      onKeyDown={(event) => event.key === 'Enter' && !contest.sending && props.onDispute()}
                    />
                    <button type="button" className="ov-button ov-button--primary" disabled={contest.sending} onClick={props.onDispute}>
                      {contest.sending ? 'anulando…' : 'Anular questão'}
                    </button>
                    <button type="button" className="ov-button" onClick={() => props.onContest(null)}>
                      cancelar
                    </button>
                    <p className="study-muted">Ela sai do denominador e o nível é recalculado: não vira acerto.</p>
                  </div>
                )}
              </li>
            );
          })}
        </ol>
      </section>
    </div>
  );
});
