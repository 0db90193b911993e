// Streaming benchmark: a long assistant answer streamed through the conversation's run pipeline
// against the same text set at once, in headless Chromium.
// Run: npx tsx bench/architect/run-bench.ts
import { measurePage } from '../support/page-bench';

interface Figures {
  deltas: number;
  streamed: number;
  atOnce: number;
  drawOnly: number;
  longTasks: number[];
  deliveryLongTasks: number[];
}

const f = await measurePage<Figures>(new URL('./page/', import.meta.url), 'runStreamingBench', { width: 1000, height: 700 });
const ratio = f.streamed / f.atOnce;
console.log(`same run; medians of 15 rounds; ${f.deltas} deltas, each its own chunk and task`);
console.log(`drawn as it streams, to the last paint     ${f.streamed.toFixed(1).padStart(8)} ms`);
console.log(`same stream, text set at once at its end   ${f.atOnce.toFixed(1).padStart(8)} ms  (of which drawing ${f.drawOnly.toFixed(1)} ms)`);
console.log(`ratio                                      ${ratio.toFixed(2).padStart(8)}×   goal ≤ 1.5×: ${ratio <= 1.5 ? 'met' : 'MISSED'}`);
const longest = (tasks: number[]) => (tasks.length ? `${Math.max(...tasks).toFixed(1)} ms` : '—');
console.log(`long tasks over 50 ms while streaming: ${f.longTasks.length} (longest ${longest(f.longTasks)})   goal 0: ${f.longTasks.length === 0 ? 'met' : 'MISSED'}`);
// Reading the same stream with nothing drawn shows what the machine's own load adds.
console.log(`  the same stream with nothing drawn:  ${f.deliveryLongTasks.length} (longest ${longest(f.deliveryLongTasks)})`);
