import { X } from 'lucide-react';
import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { createPortal } from 'react-dom';
import { api } from '../../foundation/api/client';
import { DictationField } from '../../foundation/assistant/dictation-field';
import { isBlankText, isText, useDraft } from '../../foundation/drafts/use-draft';
import { limitState } from '../../foundation/limits/limit-state';
import { useNarrowWindow } from '../../foundation/assistant/use-narrow-window';
import { keepFocusInside } from '../../foundation/components/focus-trap';
import { useEscapeKey } from '../../foundation/components/use-escape-key';
import { accountStorage } from '../../foundation/session/account-storage';
import { currentSession } from '../../foundation/session/current-session';
import { StudyText } from '../text/study-text';
import { followJob, type JobFollower } from './job-follower';
import { ResultViewer } from './result-viewer';
import { TeachingRating } from './teaching-rating';
import { type ConversationMessage, type Doubt, type Id, type QuestionReview, type TeachingJob, type TutorRequest } from './tutor-records';
import { askLabel, askPlaceholder, errorText, FORMATS, panelTitle, questionPlace, resumeKey, REVIEW_QUESTION, suggestionsFor } from './tutor-texts';
import './tutor.css';

export interface TutorPanelProps {
  request: TutorRequest;
  onClose(): void;
  /** The exchange was recorded as a doubt of the track. */
  onDoubtRegistered?(doubt: Doubt): void;
  /** A doubt became a spaced-review item. */
  onDoubtSaved?(doubtId: Id, itemId: Id): void;
  /** A question review came back (hint mode). */
  onQuestionReviewed?(review: QuestionReview): void;
}

const NARROW_PX = 800;
const CANCELLED_TEXT = 'A operação foi cancelada.';

function readResumeKey(key: string | null): string | null {
  try {
    return key ? accountStorage.getItem(key) : null;
  } catch {
    return null;
  }
}

/** The tutor: ask about a passage or question, follow the teacher's job, and keep what was learnt. */
export function TutorPanel({ request, onClose, onDoubtRegistered, onDoubtSaved, onQuestionReviewed }: TutorPanelProps) {
  const existing = request.existing ?? null;
  const hintMode = request.mode === 'hint';
  const userId = currentSession.userId();
  const storageKey = userId ? resumeKey(userId, request) : null;
  const narrow = useNarrowWindow(NARROW_PX);

  const { value: input, set: setInput, clear: clearInput } = useDraft(`tutor:${questionPlace(request)}`, () => '', { accept: isText, isEmpty: isBlankText });
  const [format, setFormat] = useState('auto');
  const [question, setQuestion] = useState(existing?.question ?? '');
  const [answer, setAnswer] = useState(existing?.answer ?? '');
  const [answerFinal, setAnswerFinal] = useState(existing !== null);
  const [thinking, setThinking] = useState(false);
  const [job, setJob] = useState<TeachingJob | null>(null);
  const [doubt, setDoubt] = useState<Doubt | null>(existing);
  const [saved, setSaved] = useState(existing?.review_item_id != null && existing.review_item_id !== '');
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState('');
  const [stalledJob, setStalledJob] = useState<Id | null>(null);
  const [previous, setPrevious] = useState<ConversationMessage[]>([]);
  const [review, setReview] = useState<QuestionReview | null>(null);

  const open = useRef(true);
  const follower = useRef<JobFollower | null>(null);
  const conversationId = useRef<Id | null>(null);
  const dialog = useRef<HTMLDivElement>(null);
  const field = useRef<HTMLTextAreaElement | HTMLInputElement | null>(null);
  const callbacks = useRef({ onDoubtRegistered, onQuestionReviewed });
  callbacks.current = { onDoubtRegistered, onQuestionReviewed };

  const showJob = useCallback((seen: TeachingJob): boolean => {
    setJob(seen);
    if (seen.conversation_id != null) conversationId.current = seen.conversation_id;
    if (seen.payload?.question) setQuestion(seen.payload.question);
    const result = seen.result ?? null;
    const text = result?.answer ?? result?.partial_answer;
    if (text) {
      setAnswer(text);
      setAnswerFinal(result?.answer != null);
    }
    if (seen.status === 'ERROR' || seen.status === 'CANCELLED') {
      setThinking(false);
      setAnswer('');
      setError(seen.error?.message || CANCELLED_TEXT);
      return true;
    }
    if (seen.status !== 'READY') return false;
    if (result?.question_review) {
      setReview(result.question_review);
      callbacks.current.onQuestionReviewed?.(result.question_review);
    }
    setAnswer(result?.answer ?? '');
    setAnswerFinal(true);
    setDoubt(result?.doubt ?? null);
    setSaved(result?.doubt?.review_item_id != null && result.doubt.review_item_id !== '');
    setThinking(false);
    if (result?.doubt) callbacks.current.onDoubtRegistered?.(result.doubt);
    if (seen.conversation_id != null) {
      api.getTeachingConversation<{ messages?: ConversationMessage[] }>(seen.conversation_id).then(
        (talk) => open.current && setPrevious(Array.isArray(talk?.messages) ? talk.messages.slice(0, -2) : []),
        () => undefined,
      );
    }
    return true;
  }, []);

  /** One follower per opening: a new job replaces the one being followed. */
  const follow = useCallback(
    (jobId: Id) => {
      follower.current?.stop();
      setThinking(true);
      setStalledJob(null);
      follower.current = followJob({
        fetchJob: async () => {
          const seen = await api.getTeachingJob<TeachingJob | null>(jobId);
          if (!seen || typeof seen !== 'object') throw new Error('O Assistente respondeu de um jeito inesperado.');
          return seen;
        },
        onJob: (seen) => open.current && showJob(seen),
        onGiveUp: (failure) => {
          if (!open.current) return;
          setThinking(false);
          setError(errorText(failure, 'O Assistente não respondeu. Tente de novo.'));
          setStalledJob(jobId);
        },
      });
    },
    [showJob],
  );

  useEffect(() => {
    open.current = true;
    const resumed = existing ? null : readResumeKey(storageKey);
    if (resumed) follow(resumed);
    return () => {
      open.current = false;
      follower.current?.stop();
    };
    // Resuming happens once per opening, for the place the panel was opened at.
  }, []);

  useEffect(() => {
    const before = document.activeElement as HTMLElement | null;
    if (existing) dialog.current?.focus();
    else field.current?.focus();
    return () => before?.focus?.();
  }, []);

  async function ask(given?: string, reviewOnly = false) {
    const asked = (given ?? input).trim();
    if (request.mode === 'help' && !asked) return;
    const tooLong = limitState('tutorQuestion', asked).problem;
    if (tooLong) {
      setError(tooLong);
      return;
    }
    setError('');
    let started: TeachingJob;
    try {
      started = await api.askStudyDoubt<TeachingJob>({
        track_id: request.track.id,
        lesson_id: request.lesson?.id ?? null,
        conversation_id: conversationId.current,
        excerpt: request.excerpt,
        question: asked,
        hint: hintMode,
        format: hintMode ? 'auto' : format,
        idempotency_key: crypto.randomUUID(),
        ...(hintMode && request.questionIndex != null ? { question_index: request.questionIndex, review_only: reviewOnly } : {}),
      });
    } catch (failure) {
      if (open.current) setError(errorText(failure, 'O Assistente não respondeu. Tente de novo.'));
      return;
    }
    if (!open.current) return;
    if (storageKey) {
      try {
        accountStorage.setItem(storageKey, String(started.id));
      } catch {
        // Without storage the panel still works; it just cannot resume later.
      }
    }
    setQuestion(asked);
    clearInput('');
    setAnswer('');
    setAnswerFinal(false);
    setDoubt(null);
    setSaved(false);
    setJob(started);
    follow(started.id);
  }

  async function saveForReview() {
    if (!doubt) return;
    setSaving(true);
    setError('');
    try {
      const answer = await api.doubtToReviewItem<{ item_id: Id }>(doubt.id);
      if (!open.current) return;
      setSaved(true);
      onDoubtSaved?.(doubt.id, answer.item_id);
    } catch (failure) {
      if (open.current) setError(errorText(failure, 'Falha ao guardar para revisão.'));
    } finally {
      if (open.current) setSaving(false);
    }
  }

  function askAnother() {
    setQuestion('');
    setAnswer('');
    setAnswerFinal(false);
    setJob(null);
    setDoubt(null);
    setSaved(false);
    setError('');
    setTimeout(() => field.current?.focus(), 0);
  }

  // Escape closes from anywhere, also when the focused control went away (a button that became a text).
  useEscapeKey(onClose);

  function onKeyDown(event: KeyboardEvent<HTMLDivElement>) {
    if (event.key === 'Tab') keepFocusInside(event, dialog.current);
  }

  const title = panelTitle(request);
  const suggestions = suggestionsFor(request);
  const finished = job?.status === 'READY';
  const stage = existing || answer ? 'done' : thinking ? 'thinking' : 'ask';
  const canReview = hintMode && request.questionIndex != null;

  return createPortal(
    <div className="tutor-backdrop" onMouseDown={(event) => event.target === event.currentTarget && onClose()}>
      <div
        ref={dialog}
        className={`tutor-panel ${narrow ? 'tutor-panel--sheet' : 'tutor-panel--drawer'}`}
        role="dialog"
        aria-modal="true"
        aria-labelledby="tutor-title"
        tabIndex={-1}
        onKeyDown={onKeyDown}
      >
        <header className="tutor-panel__head">
          <div>
            <h2 id="tutor-title" className="tutor-panel__title">
              {title}
            </h2>
            {request.contexto && <p className="study-muted">{request.contexto}</p>}
          </div>
          <button type="button" className="ov-button" aria-label="Fechar" title="Fechar" onClick={onClose}>
            <X size={16} aria-hidden="true" />
          </button>
        </header>

        <div className="tutor-panel__body">
          {previous.length > 0 && (
            <details className="tutor-previous">
              <summary>{`Conversa anterior · ${previous.length} mensagens`}</summary>
              {previous.map((message) => (
                <div key={String(message.id)} className="tutor-previous__message">
                  <span className="study-kicker">{message.role === 'user' ? 'Você' : 'Professor'}</span>
                  <StudyText text={message.content} />
                </div>
              ))}
            </details>
          )}
          {request.excerpt.trim() && (
            <blockquote className="tutor-excerpt" tabIndex={0} aria-label="Trecho">
              {`"${request.excerpt}"`}
            </blockquote>
          )}
          {hintMode && <p className="study-muted">Durante a questão, o Assistente dá pistas: nunca a resposta. Pedir dica não custa pontos.</p>}
          {canReview && (
            <button
              type="button"
              className="ov-button"
              disabled={thinking || review?.status === 'invalid'}
              onClick={() => void ask(REVIEW_QUESTION, true)}
            >
              Revisar esta questão
            </button>
          )}
          {review?.status === 'unavailable' && review.message && <p className="study-warn">{review.message}</p>}
          {error && (
            <div className="tutor-error" role="alert">
              <p>{error}</p>
              {stalledJob !== null && (
                <button type="button" className="ov-button" onClick={() => follow(stalledJob)}>
                  Tentar de novo
                </button>
              )}
            </div>
          )}

          {stage === 'ask' && (
            <div className="tutor-ask">
              <DictationField
                value={input}
                onChange={setInput}
                rows={3}
                label={askPlaceholder(request)}
                placeholder={askPlaceholder(request)}
                inputRef={field}
                limit="tutorQuestion"
                onKeyDown={(event) => {
                  if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
                    event.preventDefault();
                    void ask();
                  }
                }}
              />
              {suggestions.length > 0 && (
                <div className="study-row" role="group" aria-label="Sugestões">
                  {suggestions.map((suggestion) => (
                    <button
                      key={suggestion}
                      type="button"
                      className="study-chip study-chip--button"
                      onClick={() => {
                        setInput(suggestion);
                        void ask(suggestion);
                      }}
                    >
                      {suggestion}
                    </button>
                  ))}
                </div>
              )}
              {!hintMode && (
                <label className="study-field">
                  Formato
                  <select value={format} onChange={(event) => setFormat(event.target.value)}>
                    {FORMATS.map(([value, label]) => (
                      <option key={value} value={value}>
                        {label}
                      </option>
                    ))}
                  </select>
                </label>
              )}
              <button
                type="button"
                className="ov-button ov-button--primary"
                disabled={request.mode === 'help' && !input.trim()}
                onClick={() => void ask()}
              >
                {askLabel(request)}
              </button>
            </div>
          )}

          {stage === 'thinking' && (
            <div className="tutor-thinking" role="status">
              <p>O professor está preparando a explicação…</p>
              <p className="study-muted">Você pode fechar este painel e voltar para acompanhar o resultado.</p>
            </div>
          )}

          {stage === 'done' && (
            <div className="tutor-done">
              {question && (
                <p className="tutor-bubble" aria-label="Sua pergunta">
                  {question}
                </p>
              )}
              <div className="tutor-answer" aria-label="Resposta do professor">
                <StudyText text={answer} />
              </div>
              {finished && job?.result && <ResultViewer jobId={job.id} result={job.result} />}
              {finished && job && <TeachingRating key={String(job.id)} jobId={job.id} />}
              <p className="study-muted" role="status">
                {thinking
                  ? `${answerFinal ? 'O material continua sendo preparado.' : 'O professor está escrevendo.'} Você pode fechar e voltar.`
                  : doubt
                    ? 'Esta dúvida entrou na sua trilha. A próxima lição evita explicar isto do mesmo jeito que não funcionou.'
                    : ''}
              </p>
              {!thinking && !hintMode &&
                (saved ? (
                  <p className="study-role-text--ok">Virou item de revisão: volta na véspera do esquecimento.</p>
                ) : (
                  <button
                    type="button"
                    className="ov-button"
                    title="Vira flashcard na sua revisão espaçada"
                    disabled={saving || doubt?.id == null}
                    onClick={() => void saveForReview()}
                  >
                    {saving ? 'guardando…' : 'Guardar para revisar'}
                  </button>
                ))}
              {!existing && (
                <button type="button" className="ov-button" disabled={thinking} onClick={askAnother}>
                  Perguntar outra
                </button>
              )}
            </div>
          )}
        </div>

        <footer className="tutor-panel__foot">
          <button
            type="button"
            className="study-link"
            onClick={() => {
              onClose();
              window.location.hash = '#/architect';
            }}
          >
            Continuar a conversa no Assistente…
          </button>
        </footer>
      </div>
    </div>,
    document.body,
  );
}
