import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { Check, X } from 'lucide-react';
import { StudyInline } from '../text/inline-text';
import { GRADES, intervalText, type ReviewAnswer, type ReviewItem } from './review-rules';

/** Keys typed into a field, or with a modifier, belong to someone else. */
function ownKey(event: KeyboardEvent): boolean {
  const target = event.target as HTMLElement | null;
  if (event.ctrlKey || event.metaKey || event.altKey) return false;
  return !(target && (target.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(target.tagName)));
}
/** Space and Enter on a focused button already press it. */
const onButton = (event: KeyboardEvent) => (event.target as HTMLElement | null)?.tagName === 'BUTTON';

function useKeys(handler: (event: KeyboardEvent) => void) {
  const latest = useRef(handler);
  latest.current = handler;
  // Attached as the card is drawn, so a key pressed the moment it shows is not lost.
  useLayoutEffect(() => {
    const listen = (event: KeyboardEvent) => ownKey(event) && latest.current(event);
    // Capture: the page's keys are decided before the shell's navigation keys see them.
    window.addEventListener('keydown', listen, true);
    return () => window.removeEventListener('keydown', listen, true);
  }, []);
}

interface FlashcardProps {
  item: ReviewItem;
  sending: boolean;
  onGrade(nota: number): void;
}

/** Front first; the back and the four grades once the person has tried to remember (Space, then 1–4). */
export function FlashcardView({ item, sending, onGrade }: FlashcardProps) {
  const [revealed, setRevealed] = useState(false);
  const card = useRef<HTMLDivElement>(null);
  const back = useRef<HTMLDivElement>(null);
  useEffect(() => card.current?.focus({ preventScroll: true }), []);
  useEffect(() => {
    if (revealed) back.current?.focus({ preventScroll: true });
  }, [revealed]);
  useKeys((event) => {
    if (!revealed && event.key === ' ' && !onButton(event)) {
      event.preventDefault();
      setRevealed(true);
    } else if (revealed && !sending && /^[1-4]$/.test(event.key)) {
      event.preventDefault();
      onGrade(Number(event.key));
    }
  });
  const payload = item.payload ?? {};
  return (
    <div className="review-card" ref={card} tabIndex={-1} aria-label="Cartão">
      <div className="review-card__front">
        <StudyInline text={payload.front ?? ''} />
      </div>
      {!revealed ? (
        <div className="review-card__ask">
          {payload.hint && <p className="study-muted">{`dica: ${payload.hint}`}</p>}
          <button type="button" className="ov-button ov-button--primary" onClick={() => setRevealed(true)}>
            Mostrar resposta
          </button>
          <p className="study-muted">tente lembrar antes: é a tentativa que fixa, não a leitura</p>
        </div>
      ) : (
        <>
          <div className="review-card__back" ref={back} tabIndex={-1} aria-label="Resposta">
            <StudyInline text={payload.back ?? ''} />
          </div>
          <div className="review-grades" role="group" aria-label="Como foi lembrar">
            {GRADES.map((grade) => (
              <button
                key={grade.nota}
                type="button"
                className={`review-grade review-grade--${grade.role}`}
                disabled={sending}
                aria-keyshortcuts={String(grade.nota)}
                onClick={() => onGrade(grade.nota)}
              >
                <span className="review-grade__label">{grade.label}</span>
                <span className="review-grade__hint">{grade.hint}</span>
              </button>
            ))}
          </div>
        </>
      )}
    </div>
  );
}

interface QuizProps {
  item: ReviewItem;
  sending: boolean;
  answered: { choice: number; answer: ReviewAnswer } | null;
  onChoose(choice: number): void;
  onNext(): void;
}

/** The service grades the choice; the answer stays on screen until "Próximo". */
export function QuizView({ item, sending, answered, onChoose, onNext }: QuizProps) {
  const [clicked, setClicked] = useState<number | null>(null);
  const card = useRef<HTMLDivElement>(null);
  const nextButton = useRef<HTMLButtonElement>(null);
  const options = item.payload?.options ?? [];
  useEffect(() => card.current?.focus({ preventScroll: true }), []);
  useEffect(() => {
    if (answered) nextButton.current?.focus({ preventScroll: true });
  }, [answered]);
  const choose = (index: number) => {
    setClicked(index);
    onChoose(index);
  };
  useKeys((event) => {
    const digit = Number(event.key);
    if (!answered && !sending && Number.isInteger(digit) && digit >= 1 && digit <= options.length) {
      event.preventDefault();
      choose(digit - 1);
    } else if (answered && (event.key === 'Enter' || event.key === ' ') && !onButton(event)) {
      event.preventDefault();
      onNext();
    }
  });
  const key = answered?.answer.item?.payload?.answer_index;
  const explanation = answered?.answer.item?.payload?.explanation;
  const optionClass = (index: number) => {
    if (!answered) return clicked === index ? 'review-option review-option--chosen' : 'review-option';
    if (index === key) return 'review-option review-option--right';
    if (index === answered.choice) return 'review-option review-option--wrong';
    return 'review-option review-option--faded';
  };
  return (
    <div className="review-card" ref={card} tabIndex={-1} aria-label="Exercício">
      <div className="review-card__prompt">
        <StudyInline text={item.payload?.prompt ?? ''} />
      </div>
      <ol className="review-options">
        {options.map((option, index) => (
          <li key={index}>
            <button type="button" className={optionClass(index)} disabled={sending || answered !== null} aria-keyshortcuts={String(index + 1)} onClick={() => choose(index)}>
              <StudyInline text={option} />
            </button>
          </li>
        ))}
      </ol>
      {answered && explanation && (
        <div className="review-explanation">
          <StudyInline text={explanation} />
        </div>
      )}
      {answered && (
        <div className={`review-feedback review-feedback--${answered.answer.correct ? 'ok' : 'bad'}`} role="status">
          <strong>
            {answered.answer.correct ? <Check size={16} aria-hidden="true" /> : <X size={16} aria-hidden="true" />}
            {answered.answer.correct ? 'Recuperado' : 'Escapou'}
          </strong>
          <span>{`Corrigido pelo servidor. Próxima revisão deste item ${intervalText(answered.answer.intervalo_dias ?? 1)}.`}</span>
          <button type="button" className="ov-button ov-button--primary" ref={nextButton} onClick={onNext}>
            {'Próximo '}
          </button>
        </div>
      )}
    </div>
  );
}
