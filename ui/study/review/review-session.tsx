import { useCallback, useEffect, useRef, useState } from 'react';
import { Dumbbell, Lightbulb, Link2 } from 'lucide-react';
import { api } from '../../foundation/api/client';
import {
  capFooter,
  countAnswer,
  EMPTY_TALLY,
  emptyLine,
  finishedLine,
  isFlashcard,
  kindName,
  remainingAfter,
  type DueList,
  type ReviewAnswer,
  type ReviewItem,
  type Tally,
} from './review-rules';
import { FlashcardView, QuizView } from './review-cards';
import './review.css';

/** The review screen asks for this many due items at a time. */
const BATCH = 30;

type Stats = { total?: number; due_today?: number; exp_remaining?: number };
type TrackName = { id: string | number; title: string };

const messageOf = (error: unknown, fallback: string) => (error instanceof Error && error.message ? error.message : fallback);

/** One spaced-review session over the items due today, one at a time. */
export function ReviewSession({ tracks, onEnd }: { tracks: TrackName[]; onEnd(): void }) {
  const [items, setItems] = useState<ReviewItem[] | null>(null);
  const [stats, setStats] = useState<Stats>({});
  const [loadError, setLoadError] = useState('');
  const [position, setPosition] = useState(0);
  const [tally, setTally] = useState<Tally>(EMPTY_TALLY);
  const [sending, setSending] = useState(false);
  const [answerError, setAnswerError] = useState('');
  const [quizAnswer, setQuizAnswer] = useState<{ choice: number; answer: ReviewAnswer } | null>(null);
  const loads = useRef(0);
  const sendingRef = useRef(false);
  const alive = useRef(true);
  useEffect(() => () => void (alive.current = false), []);

  const load = useCallback(async () => {
    const mine = ++loads.current;
    setItems(null);
    setLoadError('');
    try {
      const answer = await api.getStudyReviewDue<DueList>(BATCH);
      if (mine !== loads.current || !alive.current) return;
      setItems(Array.isArray(answer?.items) ? answer.items : []);
      setStats({ total: answer?.total, due_today: answer?.due_today, exp_remaining: answer?.exp_remaining });
      setPosition(0);
      setQuizAnswer(null);
      setAnswerError('');
      setTally(EMPTY_TALLY);
    } catch (error) {
      if (mine === loads.current && alive.current) setLoadError(messageOf(error, 'Falha ao carregar a revisão.'));
    }
  }, []);
  useEffect(() => void load(), [load]);

  const item = items?.[position];
  const next = useCallback(() => {
    setQuizAnswer(null);
    setPosition((at) => at + 1);
  }, []);

  const answer = useCallback(
    async (current: ReviewItem, body: { nota?: number; choice?: number }) => {
      if (sendingRef.current) return;
      sendingRef.current = true;
      setSending(true);
      setAnswerError('');
      const mine = loads.current;
      try {
        const result = await api.reviewStudyItem<ReviewAnswer>(current.id, { nota: body.nota, choice: body.choice });
        if (mine !== loads.current || !alive.current) return;
        setTally((before) => countAnswer(before, current, result ?? {}));
        setStats((before) => ({ ...before, exp_remaining: remainingAfter(before.exp_remaining, result?.exp_awarded) }));
        if (isFlashcard(current)) next();
        else setQuizAnswer({ choice: body.choice ?? -1, answer: result ?? {} });
      } catch (error) {
        // The session and its tally stay: the same item can be answered again.
        if (mine === loads.current && alive.current) setAnswerError(messageOf(error, 'Falha ao registrar a revisão.'));
      } finally {
        sendingRef.current = false;
        if (alive.current) setSending(false);
      }
    },
    [next],
  );

  if (loadError) {
    return (
      <section className="review" aria-label="Revisão espaçada">
        <p className="review-error" role="alert">
          {loadError}
        </p>
      </section>
    );
  }
  if (items === null) {
    return (
      <section className="review" aria-label="Revisão espaçada">
        <p className="study-muted" role="status">
          orvel recupera o que você está esquecendo…
        </p>
      </section>
    );
  }
  if (items.length === 0) {
    return (
      <section className="review review--center" aria-label="Revisão espaçada">
        <h2 className="review-heading">Nada a revisar hoje.</h2>
        <p className="study-muted">{emptyLine(stats.total)}</p>
        <button type="button" className="ov-button" onClick={onEnd}>
          Voltar às trilhas
        </button>
      </section>
    );
  }
  if (!item) {
    return (
      <section className="review review--center" aria-label="Revisão espaçada">
        <h2 className="review-heading" tabIndex={-1} data-autofocus>
          Sessão encerrada.
        </h2>
        <p>{finishedLine(tally)}</p>
        <p className="study-muted">Cada um deles voltará no dia em que você estaria prestes a esquecê-lo.</p>
        <div className="study-row">
          <button type="button" className="ov-button ov-button--primary" onClick={() => void load()}>
            {' Buscar mais'}
          </button>
          <button type="button" className="ov-button" onClick={onEnd}>
            Voltar às trilhas
          </button>
        </div>
      </section>
    );
  }

  const trackTitle = tracks.find((track) => item.track_id !== null && item.track_id !== undefined && String(track.id) === String(item.track_id))?.title;
  const KindIcon = isFlashcard(item) ? (item.kind === 'flashcard_relation' ? Link2 : Lightbulb) : Dumbbell;
  const done = position;
  return (
    <section className="review" aria-label="Revisão espaçada">
      <div className="study-row study-row--spread">
        <span className="study-kicker">REVISÃO ESPAÇADA</span>
        {tally.points > 0 && <span className="study-chip study-chip--ok">{`+${tally.points} pontos`}</span>}
        <span className="study-mono" aria-label="Posição na sessão">{`${position + 1} / ${items.length}`}</span>
      </div>
      <div className="review-progress" role="progressbar" aria-label="Progresso da sessão" aria-valuemin={0} aria-valuemax={items.length} aria-valuenow={done}>
        <span className="review-progress__done" style={{ flexGrow: done }} />
        <span className="review-progress__left" style={{ flexGrow: items.length - done }} />
      </div>
      <p className="review-meta">
        <span className="review-kind">
          <KindIcon size={14} aria-hidden="true" /> {kindName(item)}
        </span>
        {item.bloom && <span className="study-chip">{item.bloom}</span>}
        {(item.lapses ?? 0) > 0 && <span className="study-role-text--bad">{`${item.lapses}× esquecido`}</span>}
        <span className="review-meta__end">{`${trackTitle ? `${trackTitle} · ` : ''}volta hoje, véspera do esquecimento`}</span>
      </p>
      {answerError && (
        <p className="review-error" role="alert">
          {answerError}
        </p>
      )}
      {isFlashcard(item) ? (
        <FlashcardView key={String(item.id)} item={item} sending={sending} onGrade={(nota) => void answer(item, { nota })} />
      ) : (
        <QuizView
          key={String(item.id)}
          item={item}
          sending={sending}
          answered={quizAnswer}
          onChoose={(choice) => void answer(item, { choice })}
          onNext={next}
        />
      )}
      {stats.exp_remaining !== undefined && stats.exp_remaining !== null && <p className="review-footer">{capFooter(stats.exp_remaining)}</p>}
    </section>
  );
}
