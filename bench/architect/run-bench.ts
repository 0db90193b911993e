// Streaming benchmark: a long assistant answer streamed through the conversation's run pipeline
// against the same text drawn at once, in headless Chromium.
// Run: npx tsx bench/architect/run-bench.ts
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { buildPage, servePage } from '../../e2e/fixtures/study-text/fixture-site';

interface Figures {
  deltas: number;
  streamed: number;
  atOnce: number;
  drawOnly: number;
  longTasks: number[];
}

const outDir = await mkdtemp(join(tmpdir(), 'streaming-bench-'));
await buildPage(fileURLToPath(new URL('./page/', import.meta.url)), outDir);
const site = await servePage(outDir);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1000, height: 700 } });
  await page.goto(`${site.origin}/`);
  await page.waitForFunction(() => 'runStreamingBench' in window);
  const f = (await page.evaluate(() => (window as unknown as { runStreamingBench: () => Promise<unknown> }).runStreamingBench())) as Figures;
  const ratio = f.streamed / f.atOnce;
  console.log(`same run; medians of 15 rounds; ${f.deltas} deltas, each its own chunk and task`);
  console.log(`drawn as it streams, to the last paint     ${f.streamed.toFixed(1).padStart(8)} ms`);
  console.log(`same stream, text set at once at its end   ${f.atOnce.toFixed(1).padStart(8)} ms  (of which drawing ${f.drawOnly.toFixed(1)} ms)`);
  console.log(`ratio                                      ${ratio.toFixed(2).padStart(8)}×   goal ≤ 1.5×: ${ratio <= 1.5 ? 'met' : 'MISSED'}`);
  const longest = f.longTasks.length ? Math.max(...f.longTasks).toFixed(1) : '—';
  console.log(`long tasks over 50 ms while streaming: ${f.longTasks.length} (longest ${longest} ms)   goal 0: ${f.longTasks.length === 0 ? 'met' : 'MISSED'}`);
} finally {
  await browser.close();
  await site.close();
  await rm(outDir, { recursive: true, force: true });
}
