import { useCallback, useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { api } from '../../foundation/api/client';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { InkSheet } from '../ink/ink-sheet';
import { DoubtButton, DoubtList, TutorPanel, useSelectionWatcher, type Doubt, type QuestionReview, type TutorRequest } from '../tutor';
import { KnowledgeTree, type TreeGroup, type TreeNode } from '../knowledge-tree/knowledge-tree';
import type { Concept, Id, StudyLesson, StudyTrack } from '../tracks/study-records';
import { useTrackSources } from '../tracks/use-track-sources';
import { sameId, waitingLessons } from '../tracks/study-rules';
import { useActiveTime } from './active-time';
import { answersPayload, firstOpenQuestion, hintExcerpt } from './answer-rules';
import { AnswerStage } from './answer-stage';
import { clearActiveSeconds, loadDraft, MAX_ACTIVE_SECONDS, pruneDrafts, readActiveSeconds, saveDraft } from './lesson-storage';
import type { AnswerResult, ConceptDelta, DisputeAnswer, RoomStage } from './lesson-types';
import { ReadingStage } from './reading-stage';
import { conceptDeltas, disputeNotice, rebuiltResult } from './result-rules';
import { ResultStage } from './result-stage';
import { groupByTrack } from './tree-groups';
import './lesson.css';

/** What the study page reloads for the room; each answers what the room needs next. */
export interface RoomRefresh {
  /** Tracks (the selected one made fresh), lessons and concepts; answers the fresh concepts. */
  afterChange(): Promise<Concept[]>;
  /** The lesson list again; null when it failed (the old list stays). */
  lessons(): Promise<StudyLesson[] | null>;
  /** Loads the track's pending lesson into the page; throws on failure. */
  nextLesson(): Promise<void>;
}

export interface LessonRoomProps {
  track: StudyTrack;
  tracks: StudyTrack[];
  labels: Record<string, string>;
  userId: string | null;
  stage: RoomStage;
  pending: StudyLesson | null;
  /** A past lesson opened again from the history, shown instead of the pending one. */
  reopened: StudyLesson | null;
  lessonNumber: number | null;
  /** The track's recent lessons. */
  lessons: StudyLesson[];
  concepts: Concept[];
  lessonBusy: boolean;
  refresh: RoomRefresh;
  onStage(stage: RoomStage): void;
  onReopened(lesson: StudyLesson | null): void;
  /** The tutor found a question faulty: the page replaces its copy of the lesson. */
  onLessonChanged(lesson: StudyLesson): void;
  onRequestLesson(trackId: Id): void;
  onClose(): void;
}

const messageOf = (error: unknown, fallback: string) => (error instanceof Error && error.message ? error.message : fallback);

const STAGES: { stage: RoomStage; label: string; step?: string }[] = [
  { stage: 'ler', label: 'Ler', step: '01' },
  { stage: 'responder', label: 'Responder', step: '02' },
  { stage: 'resultado', label: 'Resultado', step: '03' },
  { stage: 'arvore', label: 'Árvore' },
];

/** The lesson room of a track: read, listen, answer, see the correction, and the knowledge tree. */
export function LessonRoom(props: LessonRoomProps) {
  const { track, tracks, labels, stage, pending, reopened, concepts, refresh, onStage } = props;
  const shown = reopened ?? pending;
  const shownId = shown ? String(shown.id) : null;
  const questions = shown?.questions ?? [];
  const [answers, setAnswers] = useState<Record<number, number>>(() => (shownId ? loadDraft(shownId) : {}));
  const [current, setCurrent] = useState(0);
  const [result, setResult] = useState<AnswerResult | null>(() => (reopened ? rebuiltResult(reopened, labels) : null));
  const [deltas, setDeltas] = useState<ConceptDelta[] | null>(null);
  const [submitting, setSubmitting] = useState(false);
  const [submitError, setSubmitError] = useState('');
  const [contest, setContest] = useState<{ index: number | null; reason: string; sending: boolean }>({ index: null, reason: '', sending: false });
  const [notice, setNotice] = useState('');
  const [immersive, setImmersive] = useState(false);
  const [inkOpen, setInkOpen] = useState(false);
  const [tutor, setTutor] = useState<TutorRequest | null>(null);
  const [allGroups, setAllGroups] = useState<TreeGroup[] | null>(null);
  const [doubts, setDoubts] = useState<Doubt[]>([]);
  const top = useRef<HTMLElement>(null);
  const header = useRef<HTMLElement>(null);
  // The reading tools stick right under the header, whose height follows its font and wrapping.
  useEffect(() => {
    const room = top.current;
    const element = header.current;
    if (!room) return;
    const place = () => room.style.setProperty('--lesson-header-height', `${element?.getBoundingClientRect().height ?? 0}px`);
    place();
    if (!element || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(place);
    observer.observe(element);
    return () => observer.disconnect();
  }, [immersive]);
  const article = useRef<HTMLElement>(null);
  const correction = useRef<HTMLOListElement>(null);
  const [sourcesReload, setSourcesReload] = useState(0);
  const sources = useTrackSources(track.id, sourcesReload).state.sources;
  const { showAlert, dialog } = useDialogs();
  const watching = (stage === 'ler' || stage === 'resultado') && !tutor && !inkOpen;
  const { selection, clear: clearSelection } = useSelectionWatcher(stage === 'ler' ? article : correction, watching);

  const loadDoubts = useCallback(() => {
    if (!shownId) return;
    api.listStudyDoubts<Doubt[]>({ trackId: track.id, lessonId: shownId }).then(
      (list) => setDoubts(Array.isArray(list) ? list.filter((doubt) => sameId(doubt.lesson_id, shownId)) : []),
      () => undefined,
    );
  }, [track.id, shownId]);
  useEffect(loadDoubts, [loadDoubts]);

  const answeredKey = props.lessons.filter((lesson) => lesson.answered_at).map((lesson) => String(lesson.id)).join(' ');
  useEffect(() => {
    // Lessons already answered need no draft any more.
    pruneDrafts(answeredKey ? answeredKey.split(' ') : []);
  }, [answeredKey]);

  // A reopened lesson refreshed by the page rebuilds its result.
  useEffect(() => {
    if (reopened) setResult(rebuiltResult(reopened, labels));
  }, [reopened, labels]);

  // The submit button goes away with its stage: the correction takes the focus.
  const focusResult = useRef(false);
  useEffect(() => {
    if (stage !== 'resultado' || !result || !focusResult.current) return;
    focusResult.current = false;
    top.current?.querySelector<HTMLElement>('[data-result-banner]')?.focus();
  }, [stage, result]);

  const counting = Boolean(pending && !reopened && shownId) && (stage === 'ler' || stage === 'responder') && !result && !tutor && !inkOpen && !submitting;
  const flushActive = useActiveTime(pending && !reopened ? String(pending.id) : null, counting);

  const go = useCallback(
    (next: RoomStage) => {
      onStage(next);
      top.current?.scrollIntoView?.({ block: 'start' });
    },
    [onStage],
  );

  useEffect(() => {
    // Escape never leaves the room: it closes the handwriting sheet, else leaves immersive reading.
    // The tutor panel and dialogs handle their own Escape first.
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || tutor || document.querySelector('[aria-modal="true"]')) return;
      event.preventDefault();
      if (inkOpen) setInkOpen(false);
      else if (immersive) setImmersive(false);
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, [tutor, inkOpen, immersive]);

  useEffect(() => {
    if (stage !== 'arvore' || allGroups !== null) return undefined;
    let live = true;
    api.getStudyKnowledgeAll<{ concepts?: Concept[] }>().then(
      (answer) => live && setAllGroups(groupByTrack(Array.isArray(answer?.concepts) ? answer.concepts : [], tracks)),
      () => live && setAllGroups([]),
    );
    return () => {
      live = false;
    };
  }, [stage, allGroups, tracks]);

  const level = shown?.level ?? track.level;
  const context = `${track.title} · nível ${level}/10${shown ? ` · Lição ${props.lessonNumber ?? '·'}` : ''}`;
  const askTutor = (request: Partial<TutorRequest>) =>
    setTutor({ mode: 'doubt', excerpt: '', track: { id: track.id, title: track.title }, lesson: shown, existing: null, contexto: context, ...request });

  /** A question the tutor found faulty: the fresh lesson replaces the shown one, and an invalid question loses its answer. */
  const questionReviewed = (review: QuestionReview) => {
    const lesson = review.lesson as StudyLesson | undefined;
    if ((review.status !== 'invalid' && review.status !== 'changed') || !lesson || !sameId(lesson.id, shownId)) return;
    props.onLessonChanged(lesson);
    if (review.status === 'invalid' && review.index !== undefined && shownId) {
      const next = { ...answers };
      delete next[review.index];
      setAnswers(next);
      saveDraft(shownId, next);
    }
  };

  async function saveInk(file: File) {
    try {
      await api.addTrackSourceFile(track.id, file);
    } catch (error) {
      void showAlert(`Falha ao salvar a anotação: ${messageOf(error, 'erro desconhecido')}`);
      throw error;
    }
    setInkOpen(false);
    setSourcesReload((tick) => tick + 1);
  }

  const choose = (question: number, option: number) => {
    if (!shownId) return;
    const next = { ...answers, [question]: option };
    setAnswers(next);
    saveDraft(shownId, next);
  };

  async function submit() {
    if (!pending || reopened || submitting) return;
    const lessonId = String(pending.id);
    flushActive();
    const seconds = Math.min(MAX_ACTIVE_SECONDS, Math.round(readActiveSeconds(lessonId)));
    const before = concepts;
    setSubmitting(true);
    setSubmitError('');
    let answer: AnswerResult;
    try {
      answer = await api.answerStudyLesson<AnswerResult>(pending.id, answersPayload(questions, answers), seconds);
    } catch (error) {
      setSubmitError(messageOf(error, 'Falha ao enviar as respostas.'));
      setSubmitting(false);
      return;
    }
    saveDraft(lessonId, {});
    clearActiveSeconds(lessonId);
    setResult(answer);
    setSubmitting(false);
    setAllGroups(null);
    go('resultado');
    focusResult.current = true;
    const fresh = await refresh.afterChange().catch(() => null);
    if (fresh) setDeltas(conceptDeltas(before, fresh));
  }

  async function dispute() {
    if (!shown || contest.index === null || contest.sending) return;
    setContest((state) => ({ ...state, sending: true }));
    setNotice('');
    try {
      const answer = await api.disputeQuestion<DisputeAnswer>(shown.id, contest.index, contest.reason);
      setResult((state) => ({ ...state, ...answer }));
      setContest({ index: null, reason: '', sending: false });
      setAllGroups(null);
      setNotice(disputeNotice(answer));
      await refresh.afterChange().catch(() => null);
      if (reopened) {
        const list = await refresh.lessons();
        const fresh = list?.find((lesson) => sameId(lesson.id, reopened.id));
        if (fresh) props.onReopened(fresh);
      }
    } catch (error) {
      setContest((state) => ({ ...state, sending: false }));
      setNotice(messageOf(error, 'Falha ao contestar.'));
    }
  }

  const hasResult = result !== null;
  const answeredLesson = hasResult || Boolean(shown?.answered_at);
  const disabled = (option: RoomStage) =>
    (option === 'ler' && !shown) || (option === 'responder' && (!shown || answeredLesson)) || (option === 'resultado' && !hasResult);

  return (
    <section ref={top} className={`lesson-room${immersive ? ' lesson-room--immersive' : ''}`} aria-label="Sala da lição">
      {!immersive && (
        <header ref={header} className="lesson-header">
          <div className="study-row study-row--spread">
            <span className="study-kicker">{track.title}</span>
            <span className="study-mono">{`NÍVEL ${level}/10${props.lessonNumber ? ` · LIÇÃO ${props.lessonNumber}` : ''}`}</span>
          </div>
          <nav className="lesson-stages" aria-label="Etapas da lição">
            {STAGES.map((option) => (
              <button
                key={option.stage}
                type="button"
                className="lesson-stage"
                aria-current={stage === option.stage ? 'step' : undefined}
                disabled={disabled(option.stage)}
                onClick={() => go(option.stage)}
              >
                {option.step && <span className="lesson-stage__step">{option.step}</span>} {option.label}
              </button>
            ))}
          </nav>
        </header>
      )}
      {notice && (
        <p className="study-muted" role="status">
          {notice}
        </p>
      )}
      {stage === 'ler' && shown && (
        <ReadingStage
          lesson={shown}
          trackTitle={track.title}
          concepts={concepts}
          sources={sources}
          labels={labels}
          userId={props.userId}
          hasResult={hasResult}
          immersive={immersive}
          onImmersive={setImmersive}
          ref={article}
          onInk={() => setInkOpen(true)}
          onAskAssistant={() => askTutor({ mode: 'help' })}
          doubts={doubts.length > 0 && <DoubtList doubts={doubts} onOpen={(doubt) => askTutor({ mode: 'doubt', excerpt: doubt.excerpt ?? '', existing: doubt })} />}
          onTree={() => go('arvore')}
          onContinue={() => {
            if (answeredLesson) {
              if (!result && shown) setResult(rebuiltResult(shown, labels));
              go('resultado');
              return;
            }
            setCurrent(firstOpenQuestion(questions, answers));
            go('responder');
          }}
        />
      )}
      {stage === 'responder' && shown && !hasResult && (
        <AnswerStage
          questions={questions}
          answers={answers}
          current={current}
          submitting={submitting}
          error={submitError}
          onCurrent={setCurrent}
          onChoose={choose}
          onHint={(index) =>
            askTutor({ mode: 'hint', questionIndex: index, excerpt: hintExcerpt(questions[index]), contexto: `${track.title} · questão ${index + 1} de ${questions.length}` })
          }
          onInk={() => setInkOpen(true)}
          onReread={() => go('ler')}
          onSubmit={() => void submit()}
        />
      )}
      {stage === 'resultado' && result && (
        <ResultStage
          ref={correction}
          result={result}
          labels={labels}
          deltas={reopened ? null : deltas}
          concepts={concepts}
          waiting={pending && !reopened ? waitingLessons(track) : null}
          lessonBusy={props.lessonBusy}
          contest={contest}
          onTree={() => go('arvore')}
          onOpenNext={() =>
            void refresh.nextLesson().then(
              () => go('ler'),
              (error: unknown) => setNotice(messageOf(error, 'Falha ao carregar a próxima lição.')),
            )
          }
          onGenerate={() => props.onRequestLesson(track.id)}
          onBackToday={() => {
            setImmersive(false);
            props.onClose();
          }}
          onContest={(index) => setContest({ index, reason: '', sending: false })}
          onReason={(reason) => setContest((state) => ({ ...state, reason }))}
          onDispute={() => void dispute()}
        />
      )}
      {stage === 'arvore' && (
        <KnowledgeTree
          trackGroups={concepts.length > 0 ? [{ titulo: track.title || 'trilha', conceitos: concepts }] : []}
          allGroups={allGroups}
          trackTitle={track.title}
          lessonBusy={props.lessonBusy}
          onRequestLesson={(node: TreeNode) => props.onRequestLesson(node.trackId ?? track.id)}
          onAsk={(node: TreeNode) => {
            const own = node.trackId === undefined || sameId(node.trackId, track.id);
            askTutor({
              mode: 'doubt',
              excerpt: `Conceito: ${node.name}`,
              track: node.trackId !== undefined ? { id: node.trackId, title: node.grp } : { id: track.id, title: track.title },
              lesson: own ? shown : null,
              contexto: `${node.grp} · mapa de conhecimento`,
            });
          }}
        />
      )}
      {selection && (
        <DoubtButton
          box={selection.box}
          onAsk={() => {
            askTutor({ mode: 'doubt', excerpt: selection.text });
            clearSelection();
          }}
        />
      )}
      {inkOpen && <InkSheet titulo={`Anotação: ${track.title}`} onSave={saveInk} onClose={() => setInkOpen(false)} />}
      {tutor && (
        <TutorPanel
          request={tutor}
          onClose={() => setTutor(null)}
          onDoubtRegistered={loadDoubts}
          onQuestionReviewed={questionReviewed}
        />
      )}
      {dialog && createPortal(dialog, document.body)}
    </section>
  );
}
