import { act, render } from '@testing-library/react';
import { useRef } from 'react';
import { doubtButtonPlacement } from './doubt-button';
import { SELECTION_SETTLE_MS, useSelectionWatcher, type WatchedSelection } from './selection-watcher';

let latest: WatchedSelection | null = null;
function Watched({ active = true }: { active?: boolean }) {
  const area = useRef<HTMLDivElement>(null);
  latest = useSelectionWatcher(area, active).selection;
  return (
    <>
      <div ref={area}>
        <p id="inside">Logaritmo é o expoente</p>
      </div>
      <p id="outside">Fora da lição</p>
    </>
  );
}

function select(id: string, start: number, end: number) {
  const text = document.getElementById(id)!.firstChild!;
  const range = document.createRange();
  range.setStart(text, start);
  range.setEnd(text, end);
  // jsdom lays nothing out: give the range the box a browser would.
  range.getBoundingClientRect = () => ({ top: 300, bottom: 320, left: 100, width: 80, height: 20, right: 180, x: 100, y: 300, toJSON: () => ({}) });
  const selection = document.getSelection()!;
  selection.removeAllRanges();
  selection.addRange(range);
  document.dispatchEvent(new Event('selectionchange'));
}

describe('selection watcher', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it.each([
    ['four characters inside the area', 'inside', 0, 4, 'Loga'],
    ['three characters', 'inside', 0, 3, null],
    ['blank around one letter', 'inside', 9, 12, null],
    ['text outside the area', 'outside', 0, 8, null],
  ])('%s', (_name, id, start, end, expected) => {
    render(<Watched />);
    act(() => select(id, start, end));
    act(() => vi.advanceTimersByTime(SELECTION_SETTLE_MS));
    expect(latest?.text ?? null).toBe(expected);
  });

  it('waits for the selection to settle, and restarts on scroll', () => {
    render(<Watched />);
    act(() => select('inside', 0, 9));
    act(() => vi.advanceTimersByTime(SELECTION_SETTLE_MS - 10));
    act(() => document.body.dispatchEvent(new Event('scroll')));
    act(() => vi.advanceTimersByTime(SELECTION_SETTLE_MS - 10));
    expect(latest).toBeNull();
    act(() => vi.advanceTimersByTime(10));
    expect(latest).toEqual({ text: 'Logaritmo', box: { top: 300, bottom: 320, left: 100, width: 80 } });
  });

  it('watches nothing while inactive', () => {
    render(<Watched active={false} />);
    act(() => select('inside', 0, 9));
    act(() => vi.advanceTimersByTime(SELECTION_SETTLE_MS));
    expect(latest).toBeNull();
  });
});

describe('"Tirar dúvida" placement', () => {
  const box = (top: number, left: number, width = 100) => ({ top, bottom: top + 20, left, width });
  it.each([
    ['above a selection with room, centred', box(300, 200), 1000, false, { centre: 250, top: 254 }],
    ['below when the top is within 110 px of the window top', box(110, 200), 1000, false, { centre: 250, top: 142 }],
    ['below for a coarse pointer', box(300, 200), 1000, true, { centre: 250, top: 332 }],
    ['kept 84 px from the left edge', box(300, 0, 20), 1000, false, { centre: 84, top: 254 }],
    ['kept 84 px from the right edge', box(300, 960, 40), 1000, false, { centre: 916, top: 254 }],
  ])('%s', (_name, selection, width, coarse, expected) => {
    expect(doubtButtonPlacement(selection, width, coarse)).toEqual(expected);
  });
});
