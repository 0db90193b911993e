import { finishStroke, outlineStroke, type InkPoint, type Stroke } from './stroke-outline';
import { addSamples, samplePressure, type PointerSampleEvent } from './pointer-samples';

const stroke = (points: InkPoint[], extra: Partial<Stroke> = {}): Stroke => ({
  colour: '#e4e7f5',
  width: 4,
  eraser: false,
  pointerKind: 'pen',
  points,
  ...extra,
});

const line = (pressure: number): InkPoint[] => Array.from({ length: 30 }, (_, i) => [i * 4, 50, pressure]);

/** Widest vertical extent of an outline of a horizontal line, far from its caps. */
const thickness = (outline: [number, number][]) => {
  const middle = outline.filter(([x]) => x > 40 && x < 80).map(([, y]) => y);
  return Math.max(...middle) - Math.min(...middle);
};

describe('outlineStroke', () => {
  it.each<[string, Partial<Stroke>, number]>([
    ['ink of width 4', {}, 2],
    ['an eraser is three times as wide', { eraser: true }, 6],
    ['a finger stroke', { pointerKind: 'touch', width: 8 }, 4],
  ])('a single point is a round dot: %s', (_name, extra, radius) => {
    const outline = outlineStroke(stroke([[10, 20, 0.5]], extra), true);
    expect(outline.length).toBeGreaterThan(8);
    for (const [x, y] of outline) expect(Math.hypot(x - 10, y - 20)).toBeCloseTo(radius, 6);
  });

  it('treats repeated samples at one place as a dot as well', () => {
    const outline = outlineStroke(stroke([[5, 5, 0.5], [5, 5, 0.9]]), false);
    for (const [x, y] of outline) expect(Math.hypot(x - 5, y - 5)).toBeCloseTo(2, 6);
  });

  it('has nothing to draw without points', () => {
    expect(outlineStroke(stroke([]), true)).toEqual([]);
  });

  it('widens pen ink with pressure but keeps an eraser constant', () => {
    expect(thickness(outlineStroke(stroke(line(1)), true))).toBeGreaterThan(thickness(outlineStroke(stroke(line(0.1)), true)) * 1.5);
    const eraserLight = thickness(outlineStroke(stroke(line(0.1), { eraser: true }), true));
    const eraserHeavy = thickness(outlineStroke(stroke(line(1), { eraser: true }), true));
    expect(eraserHeavy).toBeCloseTo(eraserLight, 1);
    expect(eraserHeavy).toBeGreaterThan(10);
  });

  it('caches the finished outline on the stroke', () => {
    const s = stroke(line(0.5));
    const outline = finishStroke(s);
    expect(s.outline).toBe(outline);
    expect(outline).toEqual(outlineStroke(s, true));
  });
});

describe('pointer samples', () => {
  it.each<[string, string, number, number]>([
    ['pen pressure inside the range', 'pen', 0.6, 0.6],
    ['pen pressure clamped up', 'pen', 0.01, 0.1],
    ['pen pressure clamped down', 'pen', 3, 1],
    ['pen without pressure', 'pen', 0, 0.25],
    ['pen with a broken pressure', 'pen', Number.NaN, 0.25],
    ['touch', 'touch', 0.9, 0.5],
    ['mouse', 'mouse', 0, 0.5],
  ])('pressure: %s', (_name, type, pressure, expected) => {
    expect(samplePressure(type, pressure)).toBe(expected);
  });

  const event = (x: number, y: number, coalesced?: PointerSampleEvent[]): PointerSampleEvent => ({
    clientX: x,
    clientY: y,
    pressure: 0.5,
    pointerType: 'mouse',
    getCoalescedEvents: coalesced ? () => coalesced as PointerEvent[] : undefined,
  });

  it('takes the coalesced events, relative to the canvas, and skips repeats of the last point', () => {
    const s = stroke([[10, 10, 0.5]]);
    const origin = { left: 100, top: 200 };
    expect(addSamples(s, event(112, 212, [event(110, 210), event(111, 211), event(111, 211), event(112, 212)]), origin)).toBe(2);
    expect(s.points).toEqual([[10, 10, 0.5], [11, 11, 0.5], [12, 12, 0.5]]);
    expect(addSamples(s, event(113, 213, []), origin)).toBe(1);
    expect(addSamples(s, event(113, 213), origin)).toBe(0);
    expect(s.points).toHaveLength(4);
  });
});
