// Ink latency benchmark: a 2,000-point pen stroke on the ink sheet's engine (pointer event to drawn
// pixels, outline recomputed each frame) against the same polyline drawn plainly, in headless Chromium.
// Run: npx tsx bench/ink/run-bench.ts
import { measurePage } from '../support/page-bench';

type Figures = { outlined: number; polyline: number; worstOutlined: number; worstPolyline: number; p95Outlined: number; p95Polyline: number; lastTenthOutlined: number };

const f = await measurePage<Figures>(new URL('./page/', import.meta.url), 'runInkBench');
const ms = (value: number) => `${value.toFixed(2)} ms`.padStart(11);
console.log('same run; medians of 5 rounds; 2,000 pen events, one frame drawn per event');
console.log(`whole stroke  outlined ${ms(f.outlined)}  polyline ${ms(f.polyline)}  ratio ${(f.outlined / f.polyline).toFixed(2)}×  goal ≤ 2×: ${f.outlined <= 2 * f.polyline ? 'met' : 'MISSED'}`);
console.log(`frame p95     outlined ${ms(f.p95Outlined)}  polyline ${ms(f.p95Polyline)}  goal < 16 ms: ${f.p95Outlined < 16 ? 'met' : 'MISSED'}`);
console.log(`worst frame   outlined ${ms(f.worstOutlined)}  polyline ${ms(f.worstPolyline)}  (a shared machine's pauses land here)`);
console.log(`late frames (last 200, median) outlined ${ms(f.lastTenthOutlined)}`);
