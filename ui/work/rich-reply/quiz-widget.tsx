import { useState } from 'react';
import type { QuizQuestion } from './widget-data';

type OptionState = 'open' | 'correct' | 'wrong' | 'dimmed';

function optionState(question: QuizQuestion, chosen: number | undefined, option: number): OptionState {
  if (chosen === undefined) return 'open';
  if (option === question.answer) return 'correct';
  return option === chosen ? 'wrong' : 'dimmed';
}

/** Multiple-choice questions; each takes one answer, kept only while the view lives. */
export function QuizWidget({ questions }: { questions: QuizQuestion[] }) {
  const [answers, setAnswers] = useState<ReadonlyMap<number, number>>(new Map());
  if (questions.length === 0) return null;
  const answered = answers.size;
  const correct = questions.filter((question, i) => answers.get(i) === question.answer).length;
  const choose = (index: number, option: number) =>
    setAnswers((current) => (current.has(index) ? current : new Map(current).set(index, option)));

  return (
    <section className="rr-quiz" aria-label="Quiz">
      <div className="rr-widget-head">
        Quiz{' '}
        <span className="rr-quiz-score">
          {`${answered}/${questions.length}`}
          {answered === questions.length && ` · ${correct} corretas`}
        </span>
      </div>
      {questions.map((question, i) => {
        const chosen = answers.get(i);
        return (
          <div key={i} className="rr-quiz-question">
            <p className="rr-quiz-text">{`${i + 1}. ${question.q}`}</p>
            <div className="rr-quiz-options">
              {question.options.map((option, k) => {
                const state = optionState(question, chosen, k);
                return (
                  <button
                    key={k}
                    type="button"
                    className={`rr-quiz-option rr-quiz-option--${state}`}
                    data-state={state}
                    disabled={chosen !== undefined}
                    onClick={() => choose(i, k)}
                  >
                    {option}
                  </button>
                );
              })}
            </div>
            {chosen !== undefined && question.explanation && <p className="rr-quiz-explanation">{question.explanation}</p>}
          </div>
        );
      })}
    </section>
  );
}
