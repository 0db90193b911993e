import { AlertTriangle, ArrowLeft, ArrowRight, BookOpen, Lightbulb, PenLine } from 'lucide-react';
import { StudyInline } from '../text/inline-text';
import type { StudyQuestion } from '../tracks/study-records';
import { answerCounts, optionLetter, submitLabel } from './answer-rules';

interface AnswerStageProps {
  questions: StudyQuestion[];
  answers: Record<number, number>;
  current: number;
  submitting: boolean;
  error: string;
  onCurrent(index: number): void;
  onChoose(question: number, option: number): void;
  onHint(index: number): void;
  onInk(): void;
  onReread(): void;
  onSubmit(): void;
}

/** The lesson's questions, one at a time, with the draft kept as the person answers. */
export function AnswerStage({ questions, answers, current, submitting, error, ...on }: AnswerStageProps) {
  if (questions.length === 0) return null;
  const counts = answerCounts(questions, answers);
  const question = questions[current] ?? questions[0];
  const index = questions.indexOf(question);
  const last = index === questions.length - 1;
  return (
    <section className="lesson-answer" aria-label="Questões">
      <ol className="lesson-progress" aria-label="Questões da lição">
        {questions.map((_, at) => (
          <li key={at}>
            <button
              type="button"
              className={`lesson-progress__seg${at === index ? ' lesson-progress__seg--current' : ''}${answers[at] !== undefined ? ' lesson-progress__seg--answered' : ''}`}
              title={`Questão ${at + 1}`}
              aria-label={`Questão ${at + 1}`}
              aria-current={at === index ? 'step' : undefined}
              onClick={() => on.onCurrent(at)}
            />
          </li>
        ))}
      </ol>
      <p className="study-row">
        <span className="study-kicker">{`QUESTÃO ${index + 1} DE ${counts.total}`}</span>
        {question.bloom && <span className="study-chip">{question.bloom}</span>}
        {counts.answered > 0 && <span className="study-muted">{` rascunho salvo · ${counts.answered}/${counts.total}`}</span>}
      </p>
      <div className="lesson-question__prompt" id={`lesson-question-${index}`}>
        <StudyInline text={question.prompt} />
      </div>
      {question.disputed && (
        <p className="study-warn">
          <AlertTriangle size={14} aria-hidden="true" /> Questão removida após revisão. Ela não conta como erro. Continue com as demais.
        </p>
      )}
      <ul className="lesson-options" role="group" aria-labelledby={`lesson-question-${index}`}>
        {question.options.map((option, at) => (
          <li key={at}>
            <button
              type="button"
              className={`lesson-option${answers[index] === at ? ' lesson-option--chosen' : ''}`}
              aria-pressed={answers[index] === at}
              disabled={submitting || question.disputed}
              onClick={() => on.onChoose(index, at)}
            >
              <span className="lesson-option__letter">{optionLetter(at)}</span>
              <StudyInline text={option} />
            </button>
          </li>
        ))}
      </ul>
      {error && (
        <p className="study-strip" role="alert">
          {error}
        </p>
      )}
      <div className="study-row">
        <button type="button" className="ov-button" disabled={question.disputed} onClick={() => on.onHint(index)}>
          <Lightbulb size={14} aria-hidden="true" />
          {' Pedir dica ao Assistente'}
        </button>
        <button type="button" className="ov-button" onClick={on.onInk}>
          <PenLine size={14} aria-hidden="true" />
          {' Rascunho à mão'}
        </button>
        <button type="button" className="ov-button" onClick={on.onReread}>
          <BookOpen size={14} aria-hidden="true" />
          {' Reler a lição'}
        </button>
      </div>
      <div className="study-row study-row--spread">
        <button type="button" className="ov-button" disabled={index === 0} onClick={() => on.onCurrent(index - 1)}>
          <ArrowLeft size={14} aria-hidden="true" /> Anterior
        </button>
        {last ? (
          <button type="button" className="ov-button ov-button--primary" disabled={!counts.complete || submitting} onClick={on.onSubmit}>
            {submitLabel(counts, submitting)}
          </button>
        ) : (
          <button type="button" className="ov-button ov-button--primary" onClick={() => on.onCurrent(index + 1)}>
            {'Próxima '}
            <ArrowRight size={14} aria-hidden="true" />
          </button>
        )}
      </div>
      <p className="study-muted">{`Confira o gabarito e as explicações depois de enviar suas respostas. Questões válidas: ${counts.valid}.`}</p>
    </section>
  );
}
