// Rendering benchmark: builds a page from the study text and rich reply modules,
// serves it under the app's policy and measures it in headless Chromium.
// Run: npx tsx bench/rendering/run-bench.ts
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { buildPage, servePage } from '../../e2e/fixtures/study-text/fixture-site';
import type { HostileRow } from './page/hostile-parse';
import type { FormulaRow } from './page/formula-curve';
import type { ReplyRow } from './page/reply-sizes';

interface Figures {
  lessonParse: number;
  lessonParsePlain: number;
  replyParse: number;
  replyParsePlain: number;
  lessonPaint: number;
  lessonSettled: number;
  lessonPaintPlain: number;
  replyPaint: number;
  replyPaintPlain: number;
  hostile: HostileRow[];
  formulas: FormulaRow[];
  hugeBox: { box: number; block: number };
}

const ms = (v: number) => `${v.toFixed(2)} ms`;
// The browser's clock ticks in 0.1 ms steps; a baseline below one step has no ratio.
const ratio = (value: number, plain: number) => (plain >= 0.1 ? `${(value / plain).toFixed(2)}×` : '—');
const row = (name: string, value: number, plain: number, goal: string) =>
  `${name.padEnd(26)} ${ms(value).padStart(11)}  plain ${ms(plain).padStart(11)}  ratio ${ratio(value, plain).padStart(7)}  ${goal}`;

const outDir = await mkdtemp(join(tmpdir(), 'rendering-bench-'));
const site = await (async () => {
  await buildPage(fileURLToPath(new URL('./page/', import.meta.url)), outDir);
  return servePage(outDir);
})();
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
try {
  const page = await browser.newPage();
  await page.goto(`${site.origin}/`);
  await page.waitForFunction(() => 'runRenderingBench' in window);
  type Runs = { runRenderingBench: () => Promise<Figures>; runReplyBench: () => Promise<ReplyRow[]> };
  // --only=replies runs the long replies alone.
  const repliesOnly = process.argv.includes('--only=replies');
  const f = repliesOnly ? null : await page.evaluate(() => (window as unknown as Runs).runRenderingBench());
  const replies = await page.evaluate(() => (window as unknown as Runs).runReplyBench());
  if (f) printTexts(f);
  printReplies(replies);
} finally {
  await browser.close();
  await site.close();
  await rm(outDir, { recursive: true, force: true });
}

function printTexts(f: Figures) {
  console.log('same run; medians; "plain" is the same text as bare paragraphs');
  console.log(row('reply parse', f.replyParse, f.replyParsePlain, `goal < 5 ms: ${f.replyParse < 5 ? 'met' : 'MISSED'}`));
  console.log(row('lesson parse', f.lessonParse, f.lessonParsePlain, ''));
  console.log(row('reply first paint', f.replyPaint, f.replyPaintPlain, ''));
  console.log(row('lesson first paint', f.lessonPaint, f.lessonPaintPlain, `goal ≤ 3×: ${f.lessonPaint <= 3 * f.lessonPaintPlain ? 'met' : 'MISSED'}`));
  console.log(row('lesson, on-screen math set', f.lessonSettled, f.lessonPaintPlain, ''));
  console.log('\nhostile inputs beside prose of the same size (medians of 3); goals: 100 KB < 50 ms, 1 MB < 300 ms');
  for (const h of f.hostile) {
    const goal = h.bytes >= 1_000_000 ? 300 : 50;
    const size = h.bytes >= 1_000_000 ? '1 MB' : '100 KB';
    console.log(
      `${h.parser.padEnd(16)} ${size.padStart(6)} ${JSON.stringify(h.input).padEnd(8)} ${ms(h.ms).padStart(11)}  prose ${ms(h.proseMs).padStart(11)}  ratio ${ratio(h.ms, h.proseMs).padStart(7)}  ${h.ms < goal && h.proseMs < goal ? 'met' : 'MISSED'}`,
    );
  }
  console.log('\none formula "x+x+…" by source length, medians of 3, beside the same text as a plain paragraph');
  console.log('goal: no task over 200 ms at any length (0 = every task under 50 ms)');
  for (const r of f.formulas) {
    console.log(
      `${String(r.length).padStart(7)} chars  drawn ${ms(r.ms).padStart(11)}  longest task ${ms(r.longestTask).padStart(11)}  plain ${ms(r.plainMs).padStart(10)}  ratio ${ratio(r.ms, r.plainMs).padStart(8)}  ${r.longestTask <= 200 ? 'met' : 'MISSED'}`,
    );
  }
  console.log(`\\rule{100000em}{100000em}: formula ${f.hugeBox.box.toFixed(0)} px tall, its paragraph ${f.hugeBox.block.toFixed(0)} px`);
}

function printReplies(replies: ReplyRow[]) {
  console.log('\nlong replies through the rich reply renderer, beside the same text as plain paragraphs (same run)');
  console.log('first = first drawing; end = scrolled to the last line (whole reply drawn); again = drawn a second time');
  console.log('"task" is the longest main-thread task (0 = every task under 50 ms); goal: none over 100 ms');
  const base = replies[0];
  for (const r of replies) {
    const kb = `${(r.bytes / 1000).toFixed(0)} KB`;
    const worst = Math.max(r.firstTask, r.endTask, r.againTask);
    console.log(
      `${r.name.padEnd(22)} ${kb.padStart(8)}  first ${ms(r.firstMs).padStart(10)} task ${ms(r.firstTask).padStart(10)}` +
        `  end ${ms(r.endMs).padStart(11)} task ${ms(r.endTask).padStart(10)} (${r.steps} frames, ${(r.endMs / base.endMs).toFixed(1)}× the 100 KB)` +
        `  again ${ms(r.againMs).padStart(9)} task ${ms(r.againTask).padStart(9)}` +
        `  plain ${ms(r.plainMs).padStart(10)} task ${ms(r.plainTask).padStart(10)}  ${worst <= 100 ? 'met' : 'MISSED'}`,
    );
  }
}
