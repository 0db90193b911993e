// Knowledge tree benchmark: a 300-concept tree against the 20-concept one, layout and first paint,
// in headless Chromium. Run: npx tsx bench/knowledge-tree/run-bench.ts
import { measurePage } from '../support/page-bench';

type Figures = { layoutSmall: number; layoutLarge: number; paintSmall: number; paintLarge: number };

const f = await measurePage<Figures>(new URL('./page/', import.meta.url), 'runTreeBench');
const ms = (value: number) => `${value.toFixed(2)} ms`.padStart(10);
// The browser's clock ticks in 0.1 ms steps; a baseline below one step has no ratio.
const ratio = (value: number, base: number) => (base >= 0.1 ? `${(value / base).toFixed(1)}×` : '—');
console.log('same run; medians; 300 concepts against 20');
console.log(`layout       300 ${ms(f.layoutLarge)}  20 ${ms(f.layoutSmall)}  ratio ${ratio(f.layoutLarge, f.layoutSmall)}  goal < 50 ms: ${f.layoutLarge < 50 ? 'met' : 'MISSED'}`);
console.log(`first paint  300 ${ms(f.paintLarge)}  20 ${ms(f.paintSmall)}  ratio ${ratio(f.paintLarge, f.paintSmall)}`);
