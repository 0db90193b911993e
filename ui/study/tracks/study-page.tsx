import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { ErrorPanel } from '../../foundation/components/error-panel';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { useLiveRefresh } from '../../foundation/live/use-live-refresh';
import { useAuth } from '../../foundation/session/auth-context';
import { createTrack, creationAlerts, prepareTrack, type PendingSource, type TrackForm } from './create-track-flow';
import { GenerationBanner } from './generation-banner';
import { LessonOfTheDay, NoPendingLesson } from './lesson-cards';
import { LessonHistory } from './lesson-history';
import { LessonRoom, type RoomRefresh, type RoomStage } from './lesson-room-slot';
import { MasteryCard } from './mastery-card';
import { ReviewSession } from '../review/review-session';
import { SourcesPanel } from './sources-panel';
import type { Concept, Id, StudyLesson, StudyTrack, StudyView } from './study-records';
import { DEFAULT_LEVEL_LABELS, lessonNumber, levelLabel, sameId } from './study-rules';
import { TrackFormView, EMPTY_FORM } from './track-form';
import { TrackList } from './track-list';
import { TrackSummary } from './track-summary';
import { useLessonGeneration } from './use-lesson-generation';
import { MaterialsPanel } from '../tutor';
import { InkNoteAction } from '../ink/ink-note-action';
import './study.css';

interface StudyPageProps {
  view: StudyView;
  onNavigate(path: string): void;
  onTracksChanged(): void;
}

const errorMessage = (error: unknown, fallback: string) => (error instanceof Error && error.message ? error.message : fallback);
const asArray = <T,>(value: unknown): T[] => (Array.isArray(value) ? (value as T[]) : []);

/** The study corridor: the track list, one track's panel, and the room of its lesson. */
export default function StudyPage({ view, onNavigate, onTracksChanged }: StudyPageProps) {
  const { user } = useAuth();
  const userId = user?.user_id ?? null;
  const { showAlert, showConfirm, dialog } = useDialogs();
  const [tracks, setTracks] = useState<StudyTrack[] | null>(null);
  const [tracksError, setTracksError] = useState('');
  const [labels, setLabels] = useState<Record<string, string>>(DEFAULT_LEVEL_LABELS);
  const [selected, setSelected] = useState<StudyTrack | null>(null);
  const [pending, setPending] = useState<StudyLesson | null>(null);
  const [lessons, setLessons] = useState<StudyLesson[]>([]);
  const [concepts, setConcepts] = useState<Concept[]>([]);
  const [loadingLesson, setLoadingLesson] = useState(false);
  const [lessonError, setLessonError] = useState('');
  const [room, setRoom] = useState<RoomStage | null>(null);
  const [reopened, setReopened] = useState<StudyLesson | null>(null);
  const [sourcesReload, setSourcesReload] = useState(0);
  const [sourceCount, setSourceCount] = useState(0);
  const [formOpen, setFormOpen] = useState(false);
  const [form, setForm] = useState<TrackForm>(EMPTY_FORM);
  const [pendingSources, setPendingSources] = useState<PendingSource[]>([]);
  const [creating, setCreating] = useState(false);
  const [progress, setProgress] = useState('');
  const selection = useRef(0);
  const conceptSequence = useRef(0);
  const selectedRef = useRef<StudyTrack | null>(null);
  selectedRef.current = selected;
  // The pending lesson as it was after the last answer, shown once the room closes.
  const answeredPending = useRef<{ trackId: Id; lesson: StudyLesson | null } | null>(null);
  const roomRef = useRef(room);
  roomRef.current = room;
  const routed = useRef(view);
  routed.current = view;
  const leaving = useRef(new AbortController());
  useEffect(() => () => leaving.current.abort(), []);

  const loadTracks = useCallback(async () => {
    try {
      const list = asArray<StudyTrack>(await api.listStudyTracks());
      setTracks(list);
      setTracksError('');
      return list;
    } catch (error) {
      setTracksError(errorMessage(error, 'Falha ao carregar as trilhas.'));
      setTracks((current) => current ?? []);
      return null;
    }
  }, []);

  useEffect(() => {
    void loadTracks();
    api.getStudyLevels<{ labels?: Record<string, string> }>().then(
      (answer) => answer?.labels && typeof answer.labels === 'object' && setLabels(answer.labels),
      () => undefined,
    );
  }, [loadTracks]);

  const loadConcepts = useCallback(async (trackId: Id) => {
    const mine = ++conceptSequence.current;
    const answer = await api.getStudyKnowledge<{ concepts?: Concept[] }>(trackId).catch(() => null);
    if (mine === conceptSequence.current) setConcepts(asArray<Concept>(answer?.concepts));
  }, []);

  /** Loads the pending lesson and the list, stored only while the same track stays selected. */
  const loadLessons = useCallback(async (trackId: Id, mine: number) => {
    try {
      const [next, list] = await Promise.all([api.getPendingLesson<StudyLesson | null>(trackId), api.listStudyLessons<StudyLesson[]>(trackId, 30)]);
      if (mine !== selection.current) return;
      setPending(next && typeof next === 'object' ? next : null);
      setLessons(asArray<StudyLesson>(list));
    } catch (error) {
      if (mine === selection.current) setLessonError(errorMessage(error, 'Falha ao carregar a lição.'));
    }
  }, []);

  const select = useCallback(
    (track: StudyTrack) => {
      const mine = ++selection.current;
      answeredPending.current = null;
      setSelected(track);
      setPending(null);
      setLessons([]);
      setConcepts([]);
      setRoom(null);
      setReopened(null);
      setLessonError('');
      setLoadingLesson(true);
      void loadConcepts(track.id);
      void loadLessons(track.id, mine).finally(() => {
        if (mine === selection.current) setLoadingLesson(false);
      });
    },
    [loadConcepts, loadLessons],
  );

  const generation = useLessonGeneration(selected?.id ?? null, userId, async (trackId) => {
    const mine = selection.current;
    const [next, list] = await Promise.all([
      api.getPendingLesson<StudyLesson | null>(trackId),
      api.listStudyLessons<StudyLesson[]>(trackId, 30),
      loadTracks(),
    ]);
    if (mine !== selection.current || !sameId(selectedRef.current?.id, trackId) || roomRef.current) return;
    setPending(next && typeof next === 'object' ? next : null);
    setLessons(asArray<StudyLesson>(list));
    void loadConcepts(trackId);
  });

  // The route names the shelf; the list must be in before a track can be picked from it.
  const routeTrackId = view.shelf === 'track' ? view.trackId : null;
  useEffect(() => {
    if (routeTrackId === null || tracks === null) return;
    const track = tracks.find((item) => sameId(item.id, routeTrackId));
    if (!track) {
      onNavigate('study');
      return;
    }
    if (!sameId(selectedRef.current?.id, track.id)) select(track);
  }, [routeTrackId, tracks, select, onNavigate]);

  const routeRoom = view.shelf === 'track' ? view.room : undefined;
  const previousRouteRoom = useRef(routeRoom);
  useEffect(() => {
    const left = previousRouteRoom.current === 'licao' && routeRoom !== 'licao';
    previousRouteRoom.current = routeRoom;
    // The route lost its room (back button, another shelf): the open room closes with it.
    if (left) leaveRoom();
  }, [routeRoom]);
  useEffect(() => {
    if (!selected || routeRoom !== 'licao' || room !== null || loadingLesson) return;
    if (pending) setRoom('ler');
    else onNavigate(`study/${selected.id}`);
  }, [routeRoom, room, loadingLesson, pending, selected, onNavigate]);

  function leaveRoom() {
    setRoom(null);
    setReopened(null);
    const fresh = answeredPending.current;
    answeredPending.current = null;
    if (fresh && sameId(fresh.trackId, selectedRef.current?.id)) setPending(fresh.lesson);
  }
  const openRoom = (stage: RoomStage, past: StudyLesson | null = null) => {
    if (!selected) return;
    setRoom(stage);
    setReopened(past);
    if (routed.current.shelf !== 'track' || routed.current.room !== 'licao') onNavigate(`study/${selected.id}/licao`);
  };
  const closeRoom = () => {
    leaveRoom();
    if (selected) onNavigate(`study/${selected.id}`);
  };

  /** The lesson list again; a failure keeps the old one. */
  const reloadLessonList = async (): Promise<StudyLesson[] | null> => {
    const track = selectedRef.current;
    const mine = selection.current;
    if (!track) return null;
    const list = await api.listStudyLessons<StudyLesson[]>(track.id, 30).catch(() => null);
    if (!Array.isArray(list) || mine !== selection.current) return null;
    setLessons(list);
    return list;
  };
  /** The room keeps showing the lesson just answered; the panel gets the fresh pending one when it closes. */
  const reloadPendingForLater = async (trackId: Id, mine: number) => {
    const next = await api.getPendingLesson<StudyLesson | null>(trackId).then(
      (answer) => (answer && typeof answer === 'object' ? answer : null),
      () => undefined,
    );
    if (next !== undefined && mine === selection.current) answeredPending.current = { trackId, lesson: next };
  };
  const roomRefresh: RoomRefresh = {
    afterChange: async () => {
      const track = selectedRef.current;
      const mine = selection.current;
      if (!track) return [];
      const list = await loadTracks();
      const fresh = list?.find((item) => sameId(item.id, track.id));
      if (fresh && mine === selection.current) setSelected(fresh);
      onTracksChanged();
      await Promise.all([reloadLessonList(), reloadPendingForLater(track.id, mine)]);
      const answer = await api.getStudyKnowledge<{ concepts?: Concept[] }>(track.id).catch(() => null);
      const freshConcepts = asArray<Concept>(answer?.concepts);
      if (answer && mine === selection.current) setConcepts(freshConcepts);
      return freshConcepts;
    },
    lessons: reloadLessonList,
    nextLesson: async () => {
      const track = selectedRef.current;
      const mine = selection.current;
      if (!track) return;
      setLoadingLesson(true);
      try {
        const next = await api.getPendingLesson<StudyLesson | null>(track.id);
        if (mine !== selection.current) return;
        setPending(next && typeof next === 'object' ? next : null);
        answeredPending.current = null;
        setReopened(null);
      } finally {
        if (mine === selection.current) setLoadingLesson(false);
      }
    },
  };
  const reopen = async (lesson: StudyLesson) => {
    openRoom('resultado', lesson);
    const fresh = (await reloadLessonList())?.find((item) => sameId(item.id, lesson.id));
    if (fresh) setReopened((current) => (current && sameId(current.id, fresh.id) ? fresh : current));
  };

  const requestLesson = async (trackId: Id) => {
    try {
      await generation.request(trackId);
      if (!sameId(selectedRef.current?.id, trackId)) onNavigate(`study/${trackId}`);
    } catch (error) {
      void showAlert(errorMessage(error, 'Falha ao pedir a lição.'));
    }
  };

  useLiveRefresh(async () => {
    generation.refresh();
    const list = await loadTracks();
    const current = selectedRef.current;
    const mine = selection.current;
    if (!current || !list) return;
    const fresh = list.find((track) => sameId(track.id, current.id));
    if (!fresh || mine !== selection.current) return;
    setSelected(fresh);
    if (roomRef.current) return;
    await loadLessons(fresh.id, mine);
    if (mine !== selection.current || roomRef.current) return;
    void loadConcepts(fresh.id);
    setSourcesReload((tick) => tick + 1);
  }, ['STUDY']);

  async function create() {
    setCreating(true);
    let track: StudyTrack;
    try {
      track = await createTrack(api, form);
    } catch (error) {
      setCreating(false);
      void showAlert(`Falha ao criar a trilha: ${errorMessage(error, 'erro desconhecido')}`);
      return;
    }
    const signal = leaving.current.signal;
    const result = await prepareTrack(track.id, pendingSources, {
      api,
      signal,
      startLesson: (trackId) => generation.request(trackId),
      onProgress: (text) => !signal.aborted && setProgress(text),
    });
    onTracksChanged();
    // The page was left while waiting: the track stays created and nothing more is shown.
    if (result.cancelled) return;
    setProgress('');
    setCreating(false);
    setFormOpen(false);
    setForm(EMPTY_FORM);
    setPendingSources([]);
    await loadTracks();
    onNavigate(`study/${track.id}`);
    for (const text of creationAlerts(result)) await showAlert(text);
  }

  async function extend(feedback: string, instructions: string): Promise<boolean> {
    if (!selected) return false;
    try {
      const track = await api.extendStudyTrack<StudyTrack>(selected.id, feedback, instructions);
      setSelected(track);
      void loadTracks();
      void showAlert(
        `Trilha estendida. orvel segue do nível ${track.level} (${track.level_label || levelLabel(labels, track.level)}): a próxima lição já nasce com o que você relatou.`,
        { title: 'Trilha estendida' },
      );
      return true;
    } catch (error) {
      void showAlert(`Falha ao estender: ${errorMessage(error, 'erro desconhecido')}`);
      return false;
    }
  }

  async function abandon() {
    if (!selected) return;
    const confirmed = await showConfirm(`Abandonar "${selected.title}"? A trilha sai da rotação diária, mas o histórico é preservado.`, {
      confirmLabel: 'Abandonar',
      destructive: true,
    });
    if (!confirmed) return;
    try {
      await api.deleteStudyTrack(selected.id);
      selection.current += 1;
      setSelected(null);
      setPending(null);
      setRoom(null);
      await loadTracks();
      onTracksChanged();
      onNavigate('study');
    } catch (error) {
      void showAlert(`Falha ao abandonar: ${errorMessage(error, 'erro desconhecido')}`);
    }
  }

  const active = (tracks ?? []).filter((track) => track.status === 'ACTIVE');
  const onTrackShelf = view.shelf === 'track';
  const panelTrack = onTrackShelf && selected && sameId(selected.id, routeTrackId) ? selected : null;

  // Without the list nothing below can be right: an empty shelf would claim there are no tracks, and the
  // review or a track's panel would fail again with the same message under the list's own error.
  const listFailed = tracksError !== '' && tracks !== null && tracks.length === 0;
  // The page has one error strip: the list and the lesson failing for the same reason say it once.
  const stripMessages = [...new Set([tracksError, lessonError].filter(Boolean))];
  let main;
  if (listFailed) {
    main = null;
  } else if (view.shelf === 'revisao') {
    main = (
      <ReviewSession
        tracks={tracks ?? []}
        onEnd={() => {
          onTracksChanged();
          onNavigate('study');
        }}
      />
    );
  } else if (!onTrackShelf) {
    main = (
      <>
        {tracks !== null && (
          <TrackList tracks={tracks} labels={labels} formOpen={formOpen} onOpen={(track) => onNavigate(`study/${track.id}`)} />
        )}
        {formOpen ? (
          <TrackFormView
            form={form}
            sources={pendingSources}
            labels={labels}
            progress={progress}
            busy={creating}
            onChange={setForm}
            onSources={setPendingSources}
            onCreate={() => void create()}
            onCancel={() => {
              setFormOpen(false);
              setPendingSources([]);
            }}
          />
        ) : (
          <button type="button" className="ov-button ov-button--primary" onClick={() => setFormOpen(true)}>
            + Nova trilha
          </button>
        )}
      </>
    );
  } else if (!panelTrack) {
    main = tracks === null ? null : <p className="study-muted">{active.length === 0 ? 'Crie uma trilha para começar a estudar.' : 'Escolha uma trilha.'}</p>;
  } else if (room !== null) {
    main = (
      <LessonRoom
        key={String((reopened ?? pending)?.id ?? 'none')}
        track={panelTrack}
        tracks={tracks ?? []}
        labels={labels}
        userId={userId}
        stage={room}
        pending={pending}
        reopened={reopened}
        lessonNumber={lessonNumber(reopened ?? pending, panelTrack, lessons)}
        lessons={lessons}
        concepts={concepts}
        lessonBusy={generation.busy}
        refresh={roomRefresh}
        onStage={setRoom}
        onReopened={setReopened}
        onLessonChanged={(lesson) => {
          setPending((current) => (current && sameId(current.id, lesson.id) ? lesson : current));
          setReopened((current) => (current && sameId(current.id, lesson.id) ? lesson : current));
        }}
        onRequestLesson={(trackId) => void requestLesson(trackId)}
        onClose={closeRoom}
      />
    );
  } else if (routeRoom === 'licao') {
    main = <p className="study-muted">orvel abre a lição…</p>;
  } else {
    main = (
      <div className="study-panel">
        <GenerationBanner generation={generation} onRetry={() => void requestLesson(panelTrack.id)} />
        {loadingLesson ? (
          <p className="study-muted">orvel recupera a lição…</p>
        ) : pending ? (
          <LessonOfTheDay
            lesson={pending}
            labels={labels}
            number={lessonNumber(pending, panelTrack, lessons)}
            sourceCount={sourceCount}
            now={new Date()}
            onStart={() => openRoom('ler')}
            onTree={() => openRoom('arvore')}
          />
        ) : (
          <NoPendingLesson
            track={panelTrack}
            tracks={tracks ?? []}
            labels={labels}
            busy={generation.busy}
            onGenerate={() => void requestLesson(panelTrack.id)}
            onTree={() => openRoom('arvore')}
            onOpenTrack={(track) => onNavigate(`study/${track.id}`)}
          />
        )}
        <MasteryCard concepts={concepts} onTree={() => openRoom('arvore')} />
        <TrackSummary track={panelTrack} labels={labels} onExtend={extend} onAbandon={() => void abandon()} />
        <SourcesPanel
          trackId={panelTrack.id}
          reloadKey={sourcesReload}
          onCount={setSourceCount}
          noteAction={(busy) => <InkNoteAction track={panelTrack} disabled={busy} onSaved={() => setSourcesReload((tick) => tick + 1)} />}
        />
        <LessonHistory lessons={lessons} onReopen={(lesson) => void reopen(lesson)} />
        <MaterialsPanel trackId={panelTrack.id} />
      </div>
    );
  }

  return (
    <section className="study-page" data-tesseract-panel aria-labelledby="ov-page-heading">
      {tracks === null && <p className="study-muted">orvel consulta as trilhas…</p>}
      {stripMessages.length > 0 && (
        <p className="study-strip" role="alert">
          {stripMessages.join(' ')}
        </p>
      )}
      {listFailed && <ErrorPanel detail={tracksError} onRetry={() => void loadTracks()} />}
      {main}
      {dialog}
    </section>
  );
}
