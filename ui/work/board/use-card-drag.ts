import { useCallback, useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import type { BoardCard } from './board-model';

const THRESHOLD_PX = 6;
const GHOST_OFFSET_PX = 12;
const EDGE_PX = 48;
const SCROLL_STEP_PX = 14;
/** Presses on these inside a card are theirs, not the start of a drag; the title is the card's own surface. */
const OWN_CONTROLS = 'button:not([data-drag-surface]), input, textarea, select, a, ul, ol';

interface Session {
  card: BoardCard;
  pointerId: number;
  startX: number;
  startY: number;
  x: number;
  y: number;
  started: boolean;
  over: string | null;
  /** Whether the page already shows this drag (its ghost and highlighted column). */
  shown: boolean;
  frame: number;
}

const columnAt = (x: number, y: number): string | null =>
  (document.elementFromPoint(x, y)?.closest('[data-drop-column]') as HTMLElement | null)?.dataset.dropColumn ?? null;

function scrollerAt(x: number, y: number): HTMLElement | null {
  for (let node = document.elementFromPoint(x, y) as HTMLElement | null; node; node = node.parentElement) {
    const overflow = getComputedStyle(node).overflowY;
    if ((overflow === 'auto' || overflow === 'scroll') && node.scrollHeight > node.clientHeight) return node;
  }
  return null;
}

/**
 * Releasing a drag also clicks whatever lies under both of its ends (the card itself when it is
 * dropped back on its place); that click belongs to the drag. The browser dispatches it in the same
 * task as the release, so the guard lapses with the next task or the next press, whichever comes
 * first. A time window would also eat the next real click on a busy page, where input queued behind
 * the move is handled moments after the release.
 */
function swallowReleaseClick(): void {
  const swallow = (event: MouseEvent) => {
    event.stopPropagation();
    event.preventDefault();
    lapse();
  };
  const lapse = () => {
    window.removeEventListener('click', swallow, true);
    window.removeEventListener('pointerdown', lapse, true);
  };
  window.addEventListener('click', swallow, true);
  window.addEventListener('pointerdown', lapse, true);
  setTimeout(lapse);
}

function autoScroll(x: number, y: number): void {
  const scroller = scrollerAt(x, y);
  const top = scroller ? scroller.getBoundingClientRect().top : 0;
  const bottom = scroller ? scroller.getBoundingClientRect().bottom : window.innerHeight;
  const step = y - top < EDGE_PX ? -SCROLL_STEP_PX : bottom - y < EDGE_PX ? SCROLL_STEP_PX : 0;
  if (step === 0) return;
  if (scroller) scroller.scrollTop += step;
  else window.scrollBy(0, step);
}

/**
 * Pointer dragging of cards between columns: armed by a press, started past a small threshold,
 * with a ghost that follows the pointer, the column underneath highlighted and edge scrolling.
 * Escape, a cancelled pointer or the window losing focus end it without a move.
 */
export function useCardDrag(onDrop: (card: BoardCard, column: string) => void) {
  const [drag, setDrag] = useState<{ card: BoardCard; over: string | null } | null>(null);
  const session = useRef<Session | null>(null);
  const ghost = useRef<HTMLDivElement | null>(null);
  const latestDrop = useRef(onDrop);
  latestDrop.current = onDrop;
  const detach = useRef<() => void>(() => undefined);

  const placeGhost = () => {
    const current = session.current;
    if (current && ghost.current) {
      ghost.current.style.transform = `translate(${current.x + GHOST_OFFSET_PX}px, ${current.y + GHOST_OFFSET_PX}px)`;
    }
  };

  const end = useCallback((drop: boolean) => {
    const current = session.current;
    if (!current) return;
    session.current = null;
    cancelAnimationFrame(current.frame);
    detach.current();
    setDrag(null);
    if (!current.started) return;
    if (drop) swallowReleaseClick();
    const column = drop ? columnAt(current.x, current.y) : null;
    if (column && column !== current.card.list) latestDrop.current(current.card, column);
  }, []);

  const arm = useCallback(
    (event: ReactPointerEvent<HTMLElement>, card: BoardCard, via: 'body' | 'handle') => {
      if (event.button !== 0 || session.current) return;
      if (via === 'body') {
        if (event.pointerType === 'touch') return;
        const own = (event.target as HTMLElement).closest(OWN_CONTROLS);
        if (own && event.currentTarget.contains(own)) return;
      }
      const current: Session = {
        card,
        pointerId: event.pointerId,
        startX: event.clientX,
        startY: event.clientY,
        x: event.clientX,
        y: event.clientY,
        started: false,
        over: null,
        shown: false,
        frame: 0,
      };
      session.current = current;

      const frame = () => {
        if (session.current !== current) return;
        autoScroll(current.x, current.y);
        current.frame = requestAnimationFrame(frame);
      };
      const move = (moved: PointerEvent) => {
        if (moved.pointerId !== current.pointerId) return;
        current.x = moved.clientX;
        current.y = moved.clientY;
        if (!current.started) {
          if (Math.hypot(current.x - current.startX, current.y - current.startY) < THRESHOLD_PX) return;
          current.started = true;
          current.frame = requestAnimationFrame(frame);
        }
        const over = columnAt(current.x, current.y);
        placeGhost();
        if (over !== current.over || !current.shown) {
          current.over = over;
          current.shown = true;
          setDrag({ card, over });
        }
      };
      const up = (released: PointerEvent) => released.pointerId === current.pointerId && end(true);
      const cancel = () => end(false);
      const key = (pressed: KeyboardEvent) => pressed.key === 'Escape' && current.started && (pressed.preventDefault(), end(false));
      window.addEventListener('pointermove', move);
      window.addEventListener('pointerup', up);
      window.addEventListener('pointercancel', cancel);
      window.addEventListener('keydown', key, true);
      window.addEventListener('blur', cancel);
      detach.current = () => {
        window.removeEventListener('pointermove', move);
        window.removeEventListener('pointerup', up);
        window.removeEventListener('pointercancel', cancel);
        window.removeEventListener('keydown', key, true);
        window.removeEventListener('blur', cancel);
      };
    },
    [end],
  );

  useEffect(() => () => end(false), [end]);

  // The ghost mounts with the first move; put it under the pointer before it paints.
  const ghostRef = useCallback((node: HTMLDivElement | null) => {
    ghost.current = node;
    placeGhost();
  }, []);

  return {
    draggingId: drag?.card.id ?? null,
    over: drag?.over ?? null,
    ghostTitle: drag?.card.title ?? null,
    ghostRef,
    arm,
  };
}
