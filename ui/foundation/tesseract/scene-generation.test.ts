import { DEFAULT_CORRIDOR_DENSITY } from './corridors';
import { glyphCharacters, orderByInk } from './glyph-characters';
import { mulberry32 } from './mulberry32';
import { generateScene, type ItemBuffer } from './scene-generation';

const round = (values: number[]) => values.map((v) => Math.round(v * 1e4) / 1e4);
const first = (buffer: ItemBuffer) => round(buffer.record(0));

describe('scene generation', () => {
  it('draws from a standard mulberry32 generator', () => {
    const rand = mulberry32(7);
    expect(round([rand(), rand(), rand()])).toEqual([0.0117, 0.062, 0.9769]);
  });

  // Fixed seeds: every start builds the same tesseract, in full and compact form.
  it.each([
    {
      compact: false, segments: 48971, dots: 1660, glyphs: 20706,
      segment: [-55, -45, -45, -50, -45, -45, 0.65, 0.1, 0.16, 0.0117, 0, -1, 0, 1],
      dot: [34.6035, -41.7949, 39.157, 1.2, 0.45, 0.8, 0.2486, -1, 1],
      glyph: [-2.158, 35, -35.3569, 1, 0, 0, 0.7866, 0.15, 0.4367, 0.9646, -1, 0, 1],
    },
    {
      compact: true, segments: 19604, dots: 890, glyphs: 5686,
      segment: [-45, -35, -35, -40, -35, -35, 0.65, 0.1, 0.16, 0.0117, 0, -1, 0, 1],
      dot: [-27.5224, 9.4186, 18.212, 1.2, 0.45, 0.1, 0.6403, -1, 1],
      glyph: [-17.7964, -5, -26.0011, 0, 0, 1, 0.7866, 0.9, 0.4367, 0.9646, -1, 0, 1],
    },
  ])('compact=$compact gives fixed counts and first items', ({ compact, segments, dots, glyphs, segment, dot, glyph }) => {
    const scene = generateScene({ compact, density: DEFAULT_CORRIDOR_DENSITY });
    expect([scene.segments.count, scene.dots.count, scene.glyphs.count]).toEqual([segments, dots, glyphs]);
    expect(first(scene.segments)).toEqual(segment);
    expect(first(scene.dots)).toEqual(dot);
    expect(first(scene.glyphs)).toEqual(glyph);
  });

  it('is identical on every run and cuts strings into pieces of at most half a cell', () => {
    const a = generateScene({ compact: true, density: DEFAULT_CORRIDOR_DENSITY });
    const b = generateScene({ compact: true, density: DEFAULT_CORRIDOR_DENSITY });
    expect(Array.from(a.segments.view())).toEqual(Array.from(b.segments.view()));
    const d = a.segments.view();
    let longest = 0;
    for (let i = 0; i < a.segments.count; i++) {
      const o = i * a.segments.stride;
      longest = Math.max(longest, Math.hypot(d[o + 3] - d[o], d[o + 4] - d[o + 1], d[o + 5] - d[o + 2]));
    }
    expect(longest).toBeLessThanOrEqual(5 + 1e-4);
  });

  it('starts the corridors at the Núcleo with rails, and marks the full-immersion strings', () => {
    const scene = generateScene({ compact: false, density: DEFAULT_CORRIDOR_DENSITY });
    const records = Array.from({ length: scene.segments.count }, (_, i) => scene.segments.record(i));
    const rail = records.find((r) => r[11] === 0)!;
    expect(round(rail)).toEqual([-5, -5, -5, -5, -5, -10, 1.15, 0.86, 0.28, 0.6254, 1, 0, 0, 0]);
    const nucleo = records.filter((r) => r[11] === 6);
    expect(nucleo).toHaveLength(24); // twelve edges, two half-cell pieces each
    const extra = records.filter((r) => r[12] === 1 && r[11] === 0).length;
    const always = records.filter((r) => r[12] === 0 && r[11] === 0 && r[10] === 2).length;
    expect(extra).toBeGreaterThan(0);
    expect(extra).toBeLessThan(always);
  });

  it('adds strings where the corridor density is higher', () => {
    const base = generateScene({ compact: false, density: DEFAULT_CORRIDOR_DENSITY });
    const dense = generateScene({ compact: false, density: { ...DEFAULT_CORRIDOR_DENSITY, assistente: 2 } });
    expect(dense.segments.count).toBe(53256);
    expect(dense.segments.count).toBeGreaterThan(base.segments.count);
  });
});

describe('glyph atlas characters', () => {
  it('keeps the first 62 distinct characters and orders them by ink, ties in source order', () => {
    const characters = glyphCharacters();
    expect(characters).toHaveLength(62);
    expect(new Set(characters).size).toBe(62);
    expect(characters.slice(0, 3).join('')).toBe('012');
    expect(characters.at(-1)).toBe('K');
    expect(orderByInk(['a', 'b', 'c', 'd'], (ch) => ({ a: 3, b: 1, c: 3, d: 0 })[ch]!)).toEqual(['d', 'b', 'a', 'c']);
  });
});
