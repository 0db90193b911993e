// Knowledge tree benchmark: a 300-concept tree against the 20-concept one, layout and first paint,
// in headless Chromium. Run: npx tsx bench/knowledge-tree/run-bench.ts
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { buildPage, servePage } from '../../e2e/fixtures/study-text/fixture-site';

type Figures = { layoutSmall: number; layoutLarge: number; paintSmall: number; paintLarge: number };

const outDir = await mkdtemp(join(tmpdir(), 'tree-bench-'));
await buildPage(fileURLToPath(new URL('./page/', import.meta.url)), outDir);
const site = await servePage(outDir);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
try {
  const page = await browser.newPage();
  await page.goto(`${site.origin}/`);
  await page.waitForFunction(() => 'runTreeBench' in window);
  const f = (await page.evaluate(() => (window as unknown as { runTreeBench: () => Promise<unknown> }).runTreeBench())) as Figures;
  const ms = (value: number) => `${value.toFixed(2)} ms`.padStart(10);
  // The browser's clock ticks in 0.1 ms steps; a baseline below one step has no ratio.
  const ratio = (value: number, base: number) => (base >= 0.1 ? `${(value / base).toFixed(1)}×` : '—');
  console.log('same run; medians; 300 concepts against 20');
  console.log(`layout       300 ${ms(f.layoutLarge)}  20 ${ms(f.layoutSmall)}  ratio ${ratio(f.layoutLarge, f.layoutSmall)}  goal < 50 ms: ${f.layoutLarge < 50 ? 'met' : 'MISSED'}`);
  console.log(`first paint  300 ${ms(f.paintLarge)}  20 ${ms(f.paintSmall)}  ratio ${ratio(f.paintLarge, f.paintSmall)}`);
} finally {
  await browser.close();
  await site.close();
  await rm(outDir, { recursive: true, force: true });
}
