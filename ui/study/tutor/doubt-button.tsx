import { HelpCircle } from 'lucide-react';
import { useEffect, useState } from 'react';
import type { SelectionBox } from './selection-watcher';

const EDGE_MARGIN = 84;
const ABOVE_GAP = 46;
const BELOW_GAP = 12;
const ROOM_ABOVE = 110;

/** Where the button stands: centred on the selection, off the window edges, above it when there is room. */
export function doubtButtonPlacement(box: SelectionBox, viewportWidth: number, coarsePointer: boolean): { centre: number; top: number } {
  const centre = Math.min(Math.max(box.left + box.width / 2, EDGE_MARGIN), Math.max(EDGE_MARGIN, viewportWidth - EDGE_MARGIN));
  const above = !coarsePointer && box.top > ROOM_ABOVE;
  return { centre, top: above ? box.top - ABOVE_GAP : box.bottom + BELOW_GAP };
}

function useCoarsePointer(): boolean {
  const [coarse, setCoarse] = useState(() => window.matchMedia?.('(pointer: coarse)').matches ?? false);
  useEffect(() => {
    const list = window.matchMedia?.('(pointer: coarse)');
    if (!list) return undefined;
    const update = () => setCoarse(list.matches);
    list.addEventListener('change', update);
    return () => list.removeEventListener('change', update);
  }, []);
  return coarse;
}

/** The floating "Tirar dúvida" button over a selection. Pressing it keeps the selection for the click. */
export function DoubtButton({ box, onAsk }: { box: SelectionBox; onAsk(): void }) {
  const coarse = useCoarsePointer();
  const { centre, top } = doubtButtonPlacement(box, window.innerWidth, coarse);
  return (
    <button
      type="button"
      className="tutor-doubt-button ov-button ov-button--primary"
      style={{ left: centre, top }}
      onMouseDown={(event) => event.preventDefault()}
      onPointerDown={(event) => event.preventDefault()}
      onClick={onAsk}
    >
      <HelpCircle size={16} aria-hidden="true" />
      Tirar dúvida
    </button>
  );
}
