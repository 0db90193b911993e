import { useEffect, useMemo, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import { useDraft } from '../../foundation/drafts/use-draft';
import type { LectureEntry } from './lecture-rules';
import type { PageBlock, Paper, PdfTool, PresentationAction, PresentationStep, ProfessorMark, Rect, UserMark } from './paper-records';
import { COLOURED_TOOLS, PDF_TOOLS, PEN_COLORS, PROFESSOR_COLOR } from './paper-tables';
import {
  boxBetween,
  boxCounts,
  cameraScroll,
  noteRegion,
  PAGE_BASE_WIDTH,
  pageCountOf,
  pageMeta,
  pagePoint,
  penPressure,
  textUnder,
  wheelZoom,
  zoomIn,
  zoomOut,
} from './pdf-geometry';
import { MARGIN_NOTE_DRAFT, MarginNoteBar, type MarginNoteDraft } from './margin-note-bar';
import { ProfessorMarks, UserMarks } from './page-marks';
import { inkMarks, newMark, withoutNewest } from './user-marks';
import { usePageImage } from './use-page-image';

export interface ZoomAsk {
  kind: string;
  excerpt: string;
  concept: string;
  page: number;
  rect: Rect | null;
}

interface PdfStageProps {
  paper: Paper;
  entry: LectureEntry | null;
  steps: PresentationStep[];
  playing: boolean;
  progress: number;
  action: PresentationAction | null;
  /** Changes whenever the Professor moves on (a new step or a zoom's action). */
  cue: number;
  marks: UserMark[];
  onMarks(next: UserMark[]): void;
  onTogglePlay(): void;
  onStep(step: number): void;
  onZoom(ask: ZoomAsk): void;
  onOpenPdf(): void;
}

type Drag =
  | { kind: 'box'; start: [number, number]; end: [number, number]; from: [number, number]; captured: boolean }
  | { kind: 'pen'; points: [number, number, number][] }
  | { kind: 'pan'; x: number; y: number; left: number; top: number };

/** How far the pointer moves before a press becomes a dragged box. */
const BOX_DRAG_PX = 4;
const MIN_HOTSPOT: [number, number] = [0.04, 0.02];
const MIN_TEXT_BLOCK: [number, number] = [0.1, 0.03];
const DEFAULT_BLOCK_RECT: Rect = [0.08, 0.18, 0.92, 0.3];

const spotStyle = (rect: Rect, min: [number, number]) => ({
  left: `${rect[0] * 100}%`,
  top: `${rect[1] * 100}%`,
  width: `${Math.max(min[0], rect[2] - rect[0]) * 100}%`,
  height: `${Math.max(min[1], rect[3] - rect[1]) * 100}%`,
});

const marksOn = (page: number, fallbackPage: number, marks: ProfessorMark[] | undefined) =>
  (marks ?? []).filter((mark) => (mark.page ?? fallbackPage ?? 1) === page);

/** The interactive PDF: the page, the Professor's marks and camera, the user's tools and marks. */
export function PdfStage(props: PdfStageProps) {
  const { paper, entry, action, cue, marks } = props;
  const count = pageCountOf(paper);
  const [page, setPage] = useState(() => Math.min(count, Math.max(1, entry?.page ?? 1)));
  const [zoom, setZoom] = useState(1);
  const zoomRef = useRef(zoom);
  zoomRef.current = zoom;
  const [follow, setFollow] = useState(true);
  const [showProfessor, setShowProfessor] = useState(true);
  const [tool, setTool] = useState<PdfTool>('pan');
  const [color, setColor] = useState(PEN_COLORS[0].color);
  const [drag, setDrag] = useState<Drag | null>(null);
  const { value: note, set: setNote, clear: clearNote } = useDraft<MarginNoteDraft | null>(`paper-note:${paper.id}`, () => null, MARGIN_NOTE_DRAFT);
  const viewport = useRef<HTMLDivElement>(null);
  const surface = useRef<HTMLDivElement>(null);
  const usedBox = useRef(false);
  const meta = pageMeta(paper, page);
  const aspect = meta.height / meta.width;
  const width = Math.round(PAGE_BASE_WIDTH * zoom);
  const image = usePageImage(paper.id, page, paper.has_pdf === true);
  const hint = PDF_TOOLS.find((entry) => entry.key === tool)?.hint ?? '';

  const stepMarks = useMemo(() => {
    const fromStep = entry?.raw ? marksOn(page, entry.page, entry.raw.agent_annotations) : [];
    const fromAction = action ? marksOn(page, action.page ?? 1, action.agent_annotations) : [];
    return [...fromStep, ...fromAction];
  }, [entry, action, page]);
  const pageMarks = marks.filter((mark) => mark.page === page);

  // The Professor moves the view: to the step's (or action's) page, and onto its camera region.
  const target = action ?? entry?.raw ?? null;
  const targetPage = action?.page ?? entry?.page ?? 1;
  const goToTarget = () => {
    setPage(Math.min(count, Math.max(1, targetPage)));
    const camera = target?.camera;
    const view = viewport.current;
    if (!camera || !view) return;
    requestAnimationFrame(() => {
      const place = cameraScroll(camera, zoom, aspect, { width: view.clientWidth, height: view.clientHeight });
      view.scrollTo?.({ ...place, behavior: 'smooth' });
    });
  };
  const goRef = useRef(goToTarget);
  goRef.current = goToTarget;
  useEffect(() => {
    if (follow || action) goRef.current();
    // Follows each new cue only; turning following back on jumps through its own button.
  }, [cue]);

  useEffect(() => {
    const view = viewport.current;
    if (!view) return;
    const onWheel = (event: WheelEvent) => {
      const next = wheelZoom(zoomRef.current, event);
      if (next === null) return;
      // The wheel zooms the page instead of the whole web view.
      event.preventDefault();
      setZoom(next);
    };
    view.addEventListener('wheel', onWheel, { passive: false });
    return () => view.removeEventListener('wheel', onWheel);
  }, []);

  const turnPage = (next: number) => {
    setFollow(false);
    setPage(Math.min(count, Math.max(1, next)));
  };

  const addMark = (...added: UserMark[]) => {
    if (added.length > 0) props.onMarks([...marks, ...added]);
  };

  const applySelection = (rect: Rect, text: string, wholeText: boolean) => {
    if (tool === 'zoom_select') {
      props.onZoom({ kind: 'pdf_region', excerpt: wholeText ? text : text.slice(0, 800), concept: text.slice(0, 72), page, rect });
    } else if (tool === 'highlight' || tool === 'underline') {
      addMark(newMark(tool, page, color, rect, { text }));
    }
  };

  const onBlock = (block: PageBlock) => {
    if (usedBox.current) {
      usedBox.current = false;
      return;
    }
    const rect = block.bbox ?? DEFAULT_BLOCK_RECT;
    if (tool === 'note') setNote({ page, rect, text: '' });
    else applySelection(rect, block.text, true);
  };

  const pointAt = (event: ReactPointerEvent) => {
    const box = surface.current!.getBoundingClientRect();
    return pagePoint(event.clientX, event.clientY, box);
  };

  const onPointerDown = (event: ReactPointerEvent<HTMLDivElement>) => {
    if (event.button !== 0 || tool === 'eraser') return;
    usedBox.current = false;
    const view = viewport.current!;
    if (tool === 'pan') {
      setDrag({ kind: 'pan', x: event.clientX, y: event.clientY, left: view.scrollLeft, top: view.scrollTop });
    } else if (tool === 'pen') {
      const [x, y] = pointAt(event);
      setDrag({ kind: 'pen', points: [[x, y, penPressure(event.pointerType === 'pen' ? event.pressure : undefined)]] });
    } else if (tool === 'note') {
      return;
    } else {
      // A box takes the pointer only once it is dragged: a plain click stays the paragraph's.
      const point = pointAt(event);
      setDrag({ kind: 'box', start: point, end: point, from: [event.clientX, event.clientY], captured: false });
      return;
    }
    event.currentTarget.setPointerCapture?.(event.pointerId);
  };

  const onPointerMove = (event: ReactPointerEvent<HTMLDivElement>) => {
    if (!drag) return;
    if (drag.kind === 'pan') {
      viewport.current!.scrollTo?.({ left: drag.left - (event.clientX - drag.x), top: drag.top - (event.clientY - drag.y) });
    } else if (drag.kind === 'pen') {
      const [x, y] = pointAt(event);
      setDrag({ kind: 'pen', points: [...drag.points, [x, y, penPressure(event.pointerType === 'pen' ? event.pressure : undefined)]] });
    } else {
      const dragged = drag.captured || Math.hypot(event.clientX - drag.from[0], event.clientY - drag.from[1]) > BOX_DRAG_PX;
      if (dragged && !drag.captured) event.currentTarget.setPointerCapture?.(event.pointerId);
      setDrag({ ...drag, end: pointAt(event), captured: dragged });
    }
  };

  const onPointerUp = (event: ReactPointerEvent<HTMLDivElement>) => {
    const ended = drag;
    setDrag(null);
    if (!ended) {
      // A click on a block opens the note for the block itself (its own click handler).
      const onBlock = event.target instanceof Element && event.target.closest('.pdf-block') !== null;
      if (tool === 'note' && event.button === 0 && !onBlock) {
        const [x, y] = pointAt(event);
        setNote({ page, rect: noteRegion(x, y), text: '' });
      }
      return;
    }
    if (ended.kind === 'pen') addMark(...inkMarks(page, color, ended.points));
    if (ended.kind !== 'box') return;
    const rect = boxBetween(ended.start, ended.end);
    if (!boxCounts(rect)) return;
    usedBox.current = true;
    applySelection(rect, textUnder(meta.blocks, rect, page), false);
  };

  const fixNote = () => {
    if (note && note.text.trim()) addMark(newMark('note', note.page, color, note.rect, { text: note.text.trim() }));
    clearNote(null);
  };

  const professorNotes = stepMarks.filter((mark) => mark.kind === 'margin_note');
  const userNotes = pageMarks.filter((mark) => mark.kind === 'note');
  const marginEntries = [
    ...professorNotes.map((mark, index) => ({
      key: `p-${mark.id ?? index}`,
      top: mark.rect?.[1] ?? 0.2,
      badge: `P${index + 1}`,
      title: mark.label || 'Nota do Professor',
      text: mark.text || entry?.raw?.screen_note || '',
      color: mark.color || PROFESSOR_COLOR,
      mark: null as UserMark | null,
    })),
    ...userNotes.map((mark, index) => ({
      key: mark.id,
      top: mark.rect[1],
      badge: `N${index + 1}`,
      title: 'Sua Nota',
      text: mark.text ?? '',
      color: mark.color || PEN_COLORS[0].color,
      mark,
    })),
  ].sort((a, b) => a.top - b.top);

  const section = props.steps;
  const stepIndex = entry?.step ?? 0;
  const dragBox = drag?.kind === 'box' ? boxBetween(drag.start, drag.end) : null;

  return (
    <div className="pdf-stage">
      {section.length > 0 && entry && (
        <div className="pdf-stepbar">
          <p className="papers-row">
            <span className="papers-kicker">Professor · Pág. {entry.page}</span>
            <strong>{entry.title}</strong>
            <button type="button" className="ov-button" title="Ouvir e assistir o Professor apresentando no PDF" onClick={props.onTogglePlay}>
              {props.playing ? 'Pausar aula' : 'Apresentar'}
            </button>
          </p>
          <div className="papers-row" role="group" aria-label="Passos da seção">
            {section.map((step, index) => (
              <button
                key={step.id ?? index}
                type="button"
                className="papers-chip papers-chip--button"
                aria-pressed={index === stepIndex}
                onClick={() => props.onStep(index)}
              >
                Passo {index + 1}
              </button>
            ))}
          </div>
          <p className="pdf-stepbar__speech">{entry.speech}</p>
          {props.playing && (
            <div className="pdf-progress" role="progressbar" aria-label="Progresso do passo" aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(Math.max(0.08, props.progress) * 100)}>
              <span style={{ width: `${Math.max(8, props.progress * 100)}%` }} />
            </div>
          )}
        </div>
      )}

      <div className="pdf-toolbar" role="toolbar" aria-label="Ferramentas do PDF">
        <button type="button" className="ov-button" aria-label="Página anterior do PDF" disabled={page <= 1} onClick={() => turnPage(page - 1)}>
          ‹
        </button>
        <span className="papers-mono" aria-live="polite">
          Pág. {page}/{count}
        </span>
        <button type="button" className="ov-button" aria-label="Próxima página do PDF" disabled={page >= count} onClick={() => turnPage(page + 1)}>
          ›
        </button>
        <button type="button" className="ov-button" aria-label="Reduzir zoom no PDF" onClick={() => setZoom(zoomOut)}>
          −
        </button>
        <button type="button" className="ov-button" aria-label="Restaurar zoom 100%" onClick={() => setZoom(1)}>
          {Math.round(zoom * 100)}%
        </button>
        <button type="button" className="ov-button" aria-label="Aumentar zoom no PDF" onClick={() => setZoom(zoomIn)}>
          +
        </button>
        <button
          type="button"
          className="ov-button"
          aria-pressed={follow}
          onClick={() => {
            setFollow(true);
            goToTarget();
          }}
        >
          Foco do Professor
        </button>
        <button type="button" className="ov-button" aria-pressed={showProfessor} title="Mostrar ou ocultar destaques e notas do Professor" onClick={() => setShowProfessor((on) => !on)}>
          Professor ({stepMarks.length})
        </button>
        {paper.has_pdf && (
          <button type="button" className="ov-button" title="Abrir PDF original em nova aba" onClick={props.onOpenPdf}>
            PDF bruto
          </button>
        )}
        <span className="pdf-toolbar__group" role="group" aria-label="Ferramenta">
          {PDF_TOOLS.map((entry) => (
            <button key={entry.key} type="button" className="ov-button" title={entry.hint} aria-pressed={tool === entry.key} onClick={() => setTool(entry.key)}>
              {entry.label}
            </button>
          ))}
        </span>
        {COLOURED_TOOLS.includes(tool) && (
          <span className="pdf-toolbar__group" role="group" aria-label="Cor">
            {PEN_COLORS.map((pen) => (
              <button
                key={pen.color}
                type="button"
                className="pdf-swatch"
                style={{ background: pen.color }}
                aria-label={`Cor ${pen.label}`}
                aria-pressed={color === pen.color}
                onClick={() => setColor(pen.color)}
              />
            ))}
          </span>
        )}
        {marks.length > 0 && (
          <>
            <button type="button" className="ov-button" onClick={() => props.onMarks(withoutNewest(marks))}>
              Desfazer última anotação
            </button>
            <button type="button" className="ov-button" disabled={pageMarks.length === 0} onClick={() => props.onMarks(marks.filter((mark) => mark.page !== page))}>
              Limpar suas anotações nesta página
            </button>
          </>
        )}
      </div>

      {note && (
        <MarginNoteBar note={note} onText={(text) => setNote({ ...note, text })} onFix={fixNote} onCancel={() => clearNote(null)} />
      )}

      <div className="pdf-body">
        <div className="pdf-viewport" ref={viewport} data-tool={tool}>
          <div
            ref={surface}
            className="pdf-page"
            data-page={page}
            style={{ width, height: Math.round(width * aspect) }}
            onPointerDown={onPointerDown}
            onPointerMove={onPointerMove}
            onPointerUp={onPointerUp}
            onPointerCancel={() => setDrag(null)}
          >
            {image.state === 'ready' ? (
              <img className="pdf-page__image" src={image.url} alt={`Página ${page} do PDF`} draggable={false} />
            ) : (
              <div className="pdf-rendition">
                <p className="pdf-rendition__head">
                  <span>{paper.pdf_filename || paper.title || 'paper.pdf'}</span>
                  <span>
                    Página {page} de {count}
                  </span>
                </p>
                {image.state === 'loading' && <p className="pdf-rendition__loading">Renderizando PDF...</p>}
              </div>
            )}
            <div className="pdf-layer pdf-layer--blocks">
              {meta.blocks.map((block) => (
                <button
                  key={block.id}
                  type="button"
                  className={`pdf-block${image.state === 'ready' ? '' : ' pdf-block--text'}`}
                  style={spotStyle(block.bbox ?? DEFAULT_BLOCK_RECT, image.state === 'ready' ? MIN_HOTSPOT : MIN_TEXT_BLOCK)}
                  title={hint}
                  aria-label={image.state === 'ready' ? block.text.slice(0, 120) : undefined}
                  onClick={() => onBlock(block)}
                >
                  {image.state === 'ready' ? null : block.text}
                </button>
              ))}
            </div>
            {showProfessor && <ProfessorMarks marks={stepMarks} />}
            <UserMarks marks={pageMarks} page={meta} erasing={tool === 'eraser'} onErase={(mark) => props.onMarks(marks.filter((m) => m.id !== mark.id))} />
            {dragBox && <div className="pdf-dragbox" style={{ ...spotStyle(dragBox, [0, 0]), borderColor: color }} />}
            {drag?.kind === 'pen' && (
              <svg className="pdf-ink" viewBox="0 0 1 1" preserveAspectRatio="none" aria-hidden="true">
                <polyline points={drag.points.map(([x, y]) => `${x},${y}`).join(' ')} fill="none" stroke={color} strokeWidth={0.004} />
              </svg>
            )}
          </div>
        </div>
        {marginEntries.length > 0 && (
          <aside className="pdf-margin" aria-label="Notas na margem">
            <h4>Notas na Margem ({marginEntries.length})</h4>
            <ul>
              {marginEntries.map((item) => (
                <li key={item.key} style={{ borderColor: item.color }}>
                  <span className="papers-chip">{item.badge}</span> <strong>{item.title}</strong>
                  <p>{item.text}</p>
                  {item.mark && (
                    <button type="button" className="papers-link" aria-label="Excluir nota" onClick={() => props.onMarks(marks.filter((m) => m.id !== item.mark!.id))}>
                      ×
                    </button>
                  )}
                </li>
              ))}
            </ul>
          </aside>
        )}
      </div>
    </div>
  );
}
