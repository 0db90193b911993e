import { describe, expect, it } from 'vitest';
import { cleanForSpeech, entryIndex, lectureEntries, pageChip, timedStepMs, trackLevel } from './lecture-rules';
import { boxCounts, cameraScroll, penPressure, textUnder, wheelZoom, zoomIn, zoomOut } from './pdf-geometry';
import { MAX_STROKE_POINTS } from '../../foundation/limits/field-limits';
import { inkMarks, inkShape, markId, markName, markProblem, newMark, withoutNewest } from './user-marks';
import type { PageBlock, UserMark } from './paper-records';

describe('view zoom', () => {
  it.each([
    ['minus from 1', zoomOut(1), 0.85],
    ['minus at the floor', zoomOut(0.8), 0.75],
    ['plus from 1', zoomIn(1), 1.18],
    ['plus at the ceiling', zoomIn(2.3), 2.4],
    ['plus rounds to two decimals', zoomIn(1.18), 1.36],
  ])('%s', (_case, value, expected) => expect(value).toBe(expected));

  it.each([
    [{ ctrlKey: true, metaKey: false, deltaY: -100 }, 1, 1.12],
    [{ ctrlKey: false, metaKey: true, deltaY: 100 }, 1, 0.88],
    [{ ctrlKey: true, metaKey: false, deltaY: 100 }, 0.8, 0.75],
    [{ ctrlKey: true, metaKey: false, deltaY: -100 }, 2.35, 2.4],
    [{ ctrlKey: false, metaKey: false, deltaY: -100 }, 1, null],
  ])('wheel %o from %s gives %s', (event, zoom, expected) => expect(wheelZoom(zoom, event)).toBe(expected));
});

describe('selection boxes and text under them', () => {
  it.each([
    [[0.1, 0.1, 0.12, 0.3], true],
    [[0.1, 0.1, 0.3, 0.11], true],
    [[0.1, 0.1, 0.12, 0.11], false],
    [[0.1, 0.1, 0.125, 0.115], true],
  ] as const)('a box %o counts: %s', (rect, counts) => expect(boxCounts([...rect])).toBe(counts));

  const blocks: PageBlock[] = [
    { id: 'a', text: 'Primeiro parágrafo.', bbox: [0.1, 0.1, 0.9, 0.2] },
    { id: 'b', text: 'Segundo parágrafo.', bbox: [0.1, 0.3, 0.9, 0.4] },
  ];
  it.each([
    [[0.2, 0.15, 0.3, 0.35], 'Primeiro parágrafo. Segundo parágrafo.'],
    [[0.2, 0.32, 0.3, 0.33], 'Segundo parágrafo.'],
    [[0.2, 0.5, 0.3, 0.6], 'Região selecionada na página 3'],
  ] as const)('box %o reads %j', (rect, text) => expect(textUnder(blocks, [...rect], 3)).toBe(text));
});

describe('camera and lecture entries', () => {
  it('puts the region centre 42% from the left and 38% from the top, with the default size when w and h are missing', () => {
    expect(cameraScroll({ x: 0.1, y: 0.5, w: 0.4, h: 0.2 }, 1, 1, { width: 300, height: 400 })).toEqual({ left: 0.3 * 660 - 126, top: 0.6 * 660 - 152 });
    expect(cameraScroll({ x: 0, y: 0 }, 2, 1.5, { width: 100, height: 100 })).toEqual({ left: 0.4 * 1320 - 42, top: 0.14 * 1980 - 38 });
  });

  it('gives a section without steps one entry of its own and each step its page', () => {
    const entries = lectureEntries([
      { title: 'A', start_page: 2, key_takeaway: 'Ideia A', presentation_steps: [{ title: 'A1', speech_md: 'fala' }, { page: 4 }] },
      { title: 'B', professor_md: 'Texto B' },
    ]);
    expect(entries.map(({ id, section, step, title, speech, page }) => ({ id, section, step, title, speech, page }))).toEqual([
      { id: 'sec-0-step-0', section: 0, step: 0, title: 'A1', speech: 'fala', page: 2 },
      { id: 'sec-0-step-1', section: 0, step: 1, title: 'A', speech: 'Ideia A', page: 4 },
      { id: 'sec-1-default', section: 1, step: 0, title: 'B', speech: 'Texto B', page: 1 },
    ]);
    expect(entryIndex(entries, 1, 0)).toBe(2);
    expect(entryIndex(entries, 5, 5)).toBe(0);
  });

  it.each([
    [{ pages: [3, 1, 2] }, 'Pág. 1 a 3'],
    [{ pages: [4] }, 'Pág. 4'],
    [{ start_page: 6 }, 'Pág. 6'],
    [{ pages: [Number.NaN], start_page: -2 }, 'Pág. 1'],
  ])('page chip of %o is %s', (section, chip) => expect(pageChip(section)).toBe(chip));

  it('cleans speech of math delimiters, TeX commands and Markdown marks', () => {
    expect(cleanForSpeech('## Veja $$\\alpha + 1$$ e *isto* `x` [ref] > {a}')).toBe('Veja + 1 e isto x ref a');
  });

  it.each([
    [1, 7500],
    [1.5, 5000],
    [5 / 3, 4500],
    [2, 4500],
  ])('a timed step at speed %s lasts %s ms', (speed, ms) => expect(timedStepMs(speed)).toBe(ms));

  it.each([[9, 6], [1, 1], [undefined, 4]])('a track from a paper of level %s gets level %s', (level, expected) => expect(trackLevel({ level })).toBe(expected));
});

describe('user marks', () => {
  it('makes ids of milliseconds and five base-36 characters, and keeps pen pressure in range', () => {
    expect(markId(1700, () => 0.5)).toBe('usr-1700-iiiii');
    expect([penPressure(0), penPressure(0.05), penPressure(0.7777), penPressure(3)]).toEqual([0.5, 0.15, 0.778, 1]);
  });

  it('draws one ink point as a dot of radius 3, several as an outline, none as nothing', () => {
    const page = { width: 612, height: 792 };
    expect(inkShape([[0.5, 0.5, 0.5]], page)).toEqual({ kind: 'dot', cx: 500, cy: 647, r: 3 });
    expect(inkShape([], page)).toBeNull();
    const stroke = inkShape([[0.1, 0.1, 0.5], [0.2, 0.15, 0.6], [0.3, 0.2, 0.7]], page);
    expect(stroke?.kind).toBe('path');
    expect(inkMarks(1, '#f3b34c', [[0.1, 0.1, 0.5]])).toEqual([]);
    expect(inkMarks(1, '#f3b34c', [[0.1, 0.3, 0.5], [0.2, 0.1, 0.5]]).map((mark) => mark.rect)).toEqual([[0.1, 0.1, 0.2, 0.3]]);
  });

  it.each([
    [MAX_STROKE_POINTS, 1],
    [MAX_STROKE_POINTS + 1, 2],
    [2.5 * MAX_STROKE_POINTS, 3],
  ])('keeps a stroke of %i points in %i marks the service keeps, unbroken and undone together', (count, pieces) => {
    const points = Array.from({ length: count }, (_, i) => [(i % 1000) / 1000, Math.floor(i / 1000) / 10, 0.5] as [number, number, number]);
    const marks = inkMarks(2, '#f3b34c', points);
    expect(marks).toHaveLength(pieces);
    expect(marks.every((mark) => mark.points!.length <= MAX_STROKE_POINTS && markProblem(mark) === null)).toBe(true);
    for (let i = 1; i < marks.length; i += 1) expect(marks[i].points![0]).toEqual(marks[i - 1].points!.at(-1));
    expect(new Set(marks.flatMap((mark) => mark.points!.map((point) => point.join())))).toEqual(new Set(points.map((point) => point.join())));
    const earlier = { ...newMark('note', 1, '#f3b34c', [0, 0, 0.1, 0.1], { text: 'antes' }), created_at: '2020-01-01T00:00:00.000Z' };
    expect(withoutNewest([earlier, ...marks])).toEqual([earlier]);
  });

  it('names a mark the service would refuse, and why', () => {
    expect(newMark('note', 3, '#f3b34c', [0, 0, 0.1, 0.1], { text: 'a'.repeat(4100) }).text).toHaveLength(4000);
    const note = { ...newMark('note', 3, '#f3b34c', [0, 0, 0.1, 0.1]), text: 'a'.repeat(4001) };
    expect(markProblem(note)).toBe('A nota de margem pode ter no máximo 4.000 caracteres.');
    expect(markName(note)).toBe(`a nota da pág. 3 (“${'a'.repeat(40)}…”)`);
    expect(markProblem({ ...note, text: 'a'.repeat(4000) })).toBeNull();
    const ink = newMark('ink', 1, '#f3b34c', [0, 0, 1, 1], { points: Array.from({ length: MAX_STROKE_POINTS + 1 }, () => [0.5, 0.5, 0.5]) });
    expect([markName(ink), markProblem(ink)]).toEqual(['o traço da pág. 1', 'Um traço pode ter no máximo 4.000 pontos.']);
  });

  it('undo drops the newest mark wherever it is', () => {
    const mark = (id: string, at: string) => ({ id, created_at: at }) as UserMark;
    const marks = [mark('a', '2026-01-01T10:00:00Z'), mark('b', '2026-01-01T12:00:00Z'), mark('c', '2026-01-01T11:00:00Z')];
    expect(withoutNewest(marks).map((m) => m.id)).toEqual(['a', 'c']);
  });
});

