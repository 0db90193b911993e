// Lesson and review benchmark: the reading stage of a 200-block lesson with 100 formulas against a plain
// lesson of the same length, and the first review card with 500 items due against 5, in headless Chromium.
// Run: npx tsx bench/lesson/run-bench.ts
import { measurePage } from '../support/page-bench';

type Figures = { readingPlain: number; readingFormulas: number; review5: number; review500: number; chars: [number, number] };

const f = await measurePage<Figures>(new URL('./page/', import.meta.url), 'runLessonBench', { width: 1280, height: 860 });
const ms = (value: number) => `${value.toFixed(1)} ms`.padStart(9);
const ratio = (value: number, base: number) => (base >= 0.1 ? `${(value / base).toFixed(2)}×` : '—');
const formulasRatio = f.readingFormulas / f.readingPlain;
console.log(`same run; medians; lesson texts of ${f.chars[0]} and ${f.chars[1]} characters`);
console.log(
  `reading first paint  formulas ${ms(f.readingFormulas)}  plain ${ms(f.readingPlain)}  ratio ${ratio(f.readingFormulas, f.readingPlain)}  goal ≤ 2×: ${formulasRatio <= 2 ? 'met' : 'MISSED'}`,
);
console.log(`review first card    500 due ${ms(f.review500)}  5 due ${ms(f.review5)}  ratio ${ratio(f.review500, f.review5)}  goal < 100 ms: ${f.review500 < 100 ? 'met' : 'MISSED'}`);
