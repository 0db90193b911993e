import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { messageOr } from '../../foundation/errors/error-message';
import { entryIndex, lectureEntries, trackLevel } from './lecture-rules';
import type { ExplanationMode, Paper, PresentationAction, Prerequisite, RoomTab, StudioLayout, UserMark, ZoomRecord } from './paper-records';
import { ROOM_TABS, SPEEDS, STUDIO_LAYOUTS } from './paper-tables';
import { PdfStage, type ZoomAsk } from './pdf-stage';
import { FoundationsTab, SynthesisTab, VerificationTab, type PaperResult } from './room-tabs';
import { SectionPanel } from './section-panel';
import { useLecture } from './use-lecture';
import { ZoomDrawer } from './zoom-drawer';

export interface RoomOpening {
  section: number;
  tab: RoomTab;
  play: boolean;
  /** A zoom to ask as soon as the room opens. */
  zoom?: ZoomAsk;
}

interface ReadingRoomProps {
  paper: Paper;
  opening: RoomOpening;
  answers: number[];
  result: PaperResult | null;
  saveFailure: string | null;
  /** Marks left out of the save because the service would refuse them, named with the reason. */
  saveRefused: string | null;
  onPaper(update: (paper: Paper) => Paper): void;
  onMarks(marks: UserMark[]): void;
  onRetrySave(): void;
  onAnswers(answers: number[]): void;
  onAnswered(result: PaperResult, paper: Paper): void;
  onOpenPdf(): void;
  onOpenTrack(trackId: string): void;
  alert(message: string): void;
}

type ZoomTarget = ZoomAsk & { parent?: string | null; question?: string };

/** The reading room: the lecture bar, the four tabs and, on "aula", the PDF beside the text. */
export function ReadingRoom(props: ReadingRoomProps) {
  const { paper, opening, alert } = props;
  const sections = paper.sections ?? [];
  const entries = useMemo(() => lectureEntries(sections), [sections]);
  const [tab, setTab] = useState<RoomTab>(opening.tab);
  const [layout, setLayout] = useState<StudioLayout>('split');
  const [mode, setMode] = useState<ExplanationMode>('professor');
  const [place, setPlace] = useState({ section: Math.min(opening.section, Math.max(0, sections.length - 1)), step: 0 });
  const [playing, setPlaying] = useState(opening.play && entries.length > 0);
  const [speed, setSpeed] = useState<number>(1);
  const [drawer, setDrawer] = useState(false);
  const [activeZoom, setActiveZoom] = useState<string | null>(null);
  const [zoomLoading, setZoomLoading] = useState(false);
  const [action, setAction] = useState<PresentationAction | null>(null);
  const [cue, setCue] = useState(0);
  const [savingReview, setSavingReview] = useState(false);
  const [creatingTrack, setCreatingTrack] = useState(false);
  const [sending, setSending] = useState(false);
  const openedAt = useRef(Date.now());
  const paperId = useRef(paper.id);
  paperId.current = paper.id;

  const position = entryIndex(entries, place.section, place.step);
  const entry = entries[position] ?? null;
  const section = sections[place.section];
  const zooms = paper.zooms ?? [];
  const active = zooms.find((zoom) => zoom.id === activeZoom) ?? null;

  const goTo = useCallback((index: number) => {
    const next = entries[index];
    if (!next) return;
    setPlace({ section: next.section, step: next.step });
    setAction(null);
    setCue((value) => value + 1);
  }, [entries]);

  const lecture = useLecture({
    paperId: paper.id,
    entries,
    sections,
    position,
    playing,
    speed,
    onFinished: (finished) => {
      if (finished + 1 < entries.length) goTo(finished + 1);
      else setPlaying(false);
    },
  });

  const togglePlay = () => {
    lecture.stopZoomVoice();
    setPlaying((on) => !on);
  };

  const askZoom = async (target: ZoomTarget) => {
    setPlaying(false);
    lecture.stopZoomVoice();
    setTab('aula');
    setDrawer(true);
    setZoomLoading(true);
    const asked = paper.id;
    try {
      const zoom = await api.askPaperCognitiveZoom<ZoomRecord>(paper.id, {
        section_id: section?.id ?? '',
        parent_zoom_id: target.parent ?? null,
        zoom_kind: target.kind || 'explain',
        concept_name: target.concept || target.excerpt.slice(0, 80),
        excerpt: target.excerpt || target.concept,
        question: target.question ?? '',
        page_number: target.page || section?.start_page || 1,
        pdf_rect: target.rect,
      });
      if (paperId.current !== asked) return;
      props.onPaper((current) => ({ ...current, zooms: [...(current.zooms ?? []), zoom], zoom_count: (current.zoom_count ?? 0) + 1 }));
      setActiveZoom(zoom.id);
      if (zoom.presentation_action) {
        setAction(zoom.presentation_action);
        setCue((value) => value + 1);
      }
    } catch (error) {
      if (paperId.current === asked) alert(messageOr(error, 'Falha ao executar o Zoom Cognitivo.'));
    } finally {
      if (paperId.current === asked) setZoomLoading(false);
    }
  };

  // A zoom asked from the overview runs once, when the room opens with it.
  const openingZoom = useRef(opening.zoom);
  useEffect(() => {
    const ask = openingZoom.current;
    openingZoom.current = undefined;
    if (ask) void askZoom(ask);
  });

  const updateZoom = (id: string, patch: Partial<ZoomRecord>) =>
    props.onPaper((current) => ({ ...current, zooms: (current.zooms ?? []).map((zoom) => (zoom.id === id ? { ...zoom, ...patch } : zoom)) }));

  const activate = (zoom: ZoomRecord) => {
    setActiveZoom(zoom.id);
    if (zoom.presentation_action) {
      setAction(zoom.presentation_action);
      setCue((value) => value + 1);
    }
  };

  const flashcard = async (zoom: ZoomRecord) => {
    setSavingReview(true);
    try {
      const answer = await api.paperZoomToReviewItem<{ item_id: string }>(zoom.id);
      updateZoom(zoom.id, { review_item_id: answer.item_id });
    } catch (error) {
      alert(messageOr(error, 'Não foi possível criar o flashcard de revisão.'));
    } finally {
      setSavingReview(false);
    }
  };

  const createTrack = async (concept: { name: string; why: string; domain: string; zoomId: string | null }) => {
    setCreatingTrack(true);
    try {
      const answer = await api.createTrackFromPaperConcept<{ track: { id: string } }>(paper.id, {
        concept_name: concept.name,
        why_needed: concept.why,
        domain: concept.domain,
        zoom_id: concept.zoomId,
        level: trackLevel(paper),
      });
      props.onPaper((current) => ({ ...current, linked_track_id: answer.track.id }));
      if (concept.zoomId) updateZoom(concept.zoomId, { spawned_track_id: answer.track.id });
    } catch (error) {
      alert(messageOr(error, 'Não foi possível criar a trilha de estudo.'));
    } finally {
      setCreatingTrack(false);
    }
  };

  const conceptZoom = (concept: Prerequisite) =>
    void askZoom({ kind: 'prerequisite', concept: concept.name, excerpt: concept.why_needed || concept.intuition_md || concept.name, page: concept.page ?? 1, rect: concept.rect ?? null });
  const conceptTrack = (concept: Prerequisite) => void createTrack({ name: concept.name, why: concept.why_needed ?? '', domain: concept.domain ?? '', zoomId: null });

  const submit = async () => {
    setSending(true);
    const questions = paper.questions ?? [];
    const seconds = Math.max(5, Math.round((Date.now() - openedAt.current) / 1000));
    try {
      const answer = await api.answerPaperReview<{ score: { correct: number; total: number }; exp_awarded: number; paper: Paper }>(
        paper.id,
        questions.map((_, index) => props.answers[index] ?? -1),
        seconds,
      );
      props.onAnswered({ correct: answer.score.correct, total: answer.score.total, exp: answer.exp_awarded }, answer.paper);
      setTab('sintese');
    } catch (error) {
      alert(messageOr(error, 'Não foi possível enviar suas respostas.'));
    } finally {
      setSending(false);
    }
  };

  const sectionTitle = sections.length === 0 ? 'Leitura do PDF, sem aula gerada' : `${section?.title || 'Aula Guiada'} · Passo ${position + 1}/${entries.length}`;
  const showPdf = tab === 'aula' && layout !== 'text';
  const showText = tab === 'aula' && layout !== 'pdf';

  return (
    <section className="papers-room" aria-labelledby="papers-room-title">
      <header className="papers-room__head">
        <div>
          <h2 id="papers-room-title" className="papers-title" tabIndex={-1}>
            {paper.title}
          </h2>
          <p className="papers-muted">{sectionTitle}</p>
        </div>
        {sections.length > 0 && (
          <div className="papers-row papers-lecturebar" role="group" aria-label="Aula">
            <button type="button" className="ov-button" aria-label="Passo anterior da aula" disabled={position <= 0} onClick={() => goTo(position - 1)}>
              ‹ Anterior
            </button>
            <button type="button" className="ov-button ov-button--primary" onClick={togglePlay}>
              {playing ? (lecture.loading ? 'Carregando voz...' : 'Pausar Aula') : 'Dar Play na Aula'}
            </button>
            <button type="button" className="ov-button" aria-label="Próximo passo da aula" disabled={position >= entries.length - 1} onClick={() => goTo(position + 1)}>
              Próximo ›
            </button>
            <label className="papers-field">
              <span className="papers-visually-hidden">Velocidade da voz do Professor</span>
              <select aria-label="Velocidade da voz do Professor" value={speed} onChange={(event) => setSpeed(Number(event.target.value))}>
                {SPEEDS.map((value) => (
                  <option key={value} value={value}>
                    {`${value}×`}
                  </option>
                ))}
              </select>
            </label>
          </div>
        )}
        {props.saveRefused && (
          <p className="papers-warn papers-row" role="alert">
            Ficou sem salvar {props.saveRefused} As outras marcas são salvas normalmente.
          </p>
        )}
        {props.saveFailure && (
          <p className="papers-warn papers-row" role="alert">
            Suas anotações ainda não foram salvas: {props.saveFailure}.
            <button type="button" className="ov-button" onClick={props.onRetrySave}>
              Tentar agora
            </button>
          </p>
        )}
      </header>

      <div className="papers-tabs" role="tablist" aria-label="Sala de leitura">
        {ROOM_TABS.map((entry) => (
          <button key={entry.key} type="button" role="tab" aria-selected={tab === entry.key} className="papers-tab-button" onClick={() => setTab(entry.key)}>
            <span className="papers-mono">{entry.number}</span> <span className="papers-tab-long">{entry.label}</span>
            <span className="papers-tab-short">{entry.short}</span>
          </button>
        ))}
      </div>

      {tab === 'aula' && (
        <div className="papers-row" role="group" aria-label="Layout do estúdio">
          {STUDIO_LAYOUTS.map((entry) => (
            <button key={entry.key} type="button" className="papers-chip papers-chip--button" aria-pressed={layout === entry.key} onClick={() => setLayout(entry.key)}>
              {entry.label}
            </button>
          ))}
        </div>
      )}

      {tab === 'aula' && (
        <div className={`papers-studio papers-studio--${layout}`}>
          {showPdf && (
            <PdfStage
              paper={paper}
              entry={entry}
              steps={section?.presentation_steps ?? []}
              playing={playing}
              progress={lecture.progress}
              action={action}
              cue={cue}
              marks={paper.user_annotations ?? []}
              onMarks={props.onMarks}
              onTogglePlay={togglePlay}
              onStep={(step) => goTo(entryIndex(entries, place.section, step))}
              onZoom={(ask) => void askZoom(ask)}
              onOpenPdf={props.onOpenPdf}
            />
          )}
          {showText && (
            <div className="papers-textpanel">
              <div className="papers-row" role="group" aria-label="Painel de texto">
                <button type="button" className="papers-chip papers-chip--button" aria-pressed={!drawer} onClick={() => setDrawer(false)}>
                  Explicação da Seção
                </button>
                <button
                  type="button"
                  className="papers-chip papers-chip--button"
                  aria-pressed={drawer}
                  onClick={() => {
                    setDrawer(true);
                    if (!active && zooms.length > 0) activate(zooms[zooms.length - 1]);
                  }}
                >
                  Zoom Cognitivo ({zooms.length})
                </button>
              </div>
              {drawer ? (
                <>
                  <button type="button" className="papers-link" onClick={() => setDrawer(false)}>
                    Voltar à seção
                  </button>
                  <ZoomDrawer
                    zooms={zooms}
                    active={active}
                    loading={zoomLoading}
                    voiceFor={lecture.zoomVoice}
                    savingReview={savingReview}
                    creatingTrack={creatingTrack}
                    onActivate={activate}
                    onListen={(zoom) => {
                      setPlaying(false);
                      lecture.toggleZoomVoice(zoom);
                    }}
                    onShowMark={(zoom) => {
                      setTab('aula');
                      activate(zoom);
                    }}
                    onFlashcard={(zoom) => void flashcard(zoom)}
                    onTrack={(zoom) => void createTrack({ name: zoom.concept_name || 'Trecho', why: zoom.excerpt ?? '', domain: '', zoomId: zoom.id })}
                    onDeeper={(zoom, name, why, question) =>
                      void askZoom({ kind: 'prerequisite', concept: name, excerpt: why, question, page: zoom.page_number ?? 1, rect: null, parent: zoom.id })
                    }
                    onAsk={(zoom, question) =>
                      void askZoom({ kind: 'custom', concept: zoom.concept_name ?? '', excerpt: zoom.excerpt ?? '', question, page: zoom.page_number ?? 1, rect: null, parent: zoom.id })
                    }
                  />
                </>
              ) : sections.length === 0 ? (
                <div>
                  <h3>A aula deste artigo não foi gerada</h3>
                  <p>
                    Você pode ler o PDF, anotar e usar o Zoom Cognitivo: selecione um parágrafo ou arraste uma área do PDF e o Professor explica aquele
                    trecho. Para gerar a aula completa, volte ao artigo e use “Gerar a aula de novo”.
                  </p>
                </div>
              ) : (
                <SectionPanel
                  sections={sections}
                  section={place.section}
                  mode={mode}
                  onMode={setMode}
                  onSection={(index) => {
                    setPlace({ section: index, step: 0 });
                    setAction(null);
                    setCue((value) => value + 1);
                  }}
                  onZoom={(ask) => void askZoom(ask)}
                  onVerify={() => setTab('verificacao')}
                />
              )}
            </div>
          )}
        </div>
      )}

      {tab === 'fundamentos' && (
        <FoundationsTab paper={paper} onZoom={conceptZoom} onTrack={conceptTrack} />
      )}
      {tab === 'verificacao' && (
        <VerificationTab
          paper={paper}
          answers={props.answers}
          sending={sending}
          onChoose={(question, option) => {
            const next = [...props.answers];
            next[question] = option;
            props.onAnswers(next);
          }}
          onSubmit={() => void submit()}
          onSynthesis={() => setTab('sintese')}
        />
      )}
      {tab === 'sintese' && (
        <SynthesisTab paper={paper} result={props.result} marks={(paper.user_annotations ?? []).length} onOpenTrack={props.onOpenTrack} />
      )}
    </section>
  );
}
