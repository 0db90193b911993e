// Paper room benchmark: a 40-page paper against a 2-page one, in the same run: the time from the room's
// hash change to the first frame painted with page 1's image; turning the page to the next one; and the
// frames of a scroll over the enlarged page.
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from '../../e2e/support/harness';
import { signIn } from '../../e2e/support/session-steps';
import { longPaper } from '../../service/src/domain/papers/stand-in-papers';
import { percentile } from '../support/percentile';

const PAGES = Number(process.argv.find((a) => a.startsWith('--pages='))?.split('=')[1] ?? 40);
const ROUNDS = Number(process.argv.find((a) => a.startsWith('--rounds='))?.split('=')[1] ?? 8);
const dist = process.argv.find((a) => a.startsWith('--dist='))?.split('=')[1];

// Page scripts are kept as source text: the TypeScript runner would otherwise add helpers the page lacks.
const OPEN_ROOM = `(id) => new Promise((done) => {
  const start = performance.now();
  const ready = () => {
    const image = document.querySelector('img.pdf-page__image');
    return image && image.complete && image.naturalWidth > 0;
  };
  const check = () => {
    if (!ready()) return;
    observer.disconnect();
    requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now() - start)));
  };
  const observer = new MutationObserver(check);
  observer.observe(document, { subtree: true, childList: true, attributes: true });
  document.addEventListener('load', check, true);
  location.hash = '#/papers/' + id;
})`;

const TURN_PAGE = `() => new Promise((done) => {
  const sheet = document.querySelector('.pdf-page');
  const before = sheet.dataset.page;
  const start = performance.now();
  const observer = new MutationObserver(() => {
    if (document.querySelector('.pdf-page').dataset.page === before) return;
    observer.disconnect();
    requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now() - start)));
  });
  observer.observe(document, { subtree: true, attributes: true, childList: true });
  document.querySelector('button[aria-label="Próxima página do PDF"]').click();
})`;

const SCROLL = `() => new Promise((done) => {
  const view = document.querySelector('.pdf-viewport');
  view.scrollTop = 0;
  const gaps = [];
  let last = performance.now();
  let steps = 0;
  const tick = (now) => {
    gaps.push(now - last);
    last = now;
    view.scrollTop += 24;
    if (++steps < 90) requestAnimationFrame(tick);
    else done(gaps.slice(1));
  };
  requestAnimationFrame((now) => { last = now; requestAnimationFrame(tick); });
})`;

async function uploadPaper(harness: Harness, account: TestAccount, pages: number): Promise<string> {
  const paper = longPaper(pages);
  const form = new FormData();
  form.append('file', new Blob([paper.bytes]), `bench-${pages}.pdf`);
  form.append('level', '5');
  form.append('force_new', 'true');
  const response = await fetch(`${harness.apiBase}/paper-reviews/upload`, { method: 'POST', headers: { Authorization: `Bearer ${account.token}` }, body: form });
  if (!response.ok) throw new Error(`upload failed: ${response.status}`);
  return ((await response.json()) as { id: string }).id;
}

async function measure(harness: Harness, pages: number) {
  const account = await harness.signUpViaApi({ name: `Bench ${pages}` });
  const id = await uploadPaper(harness, account, pages);
  const page: Page = await harness.newPage();
  await page.setViewportSize({ width: 1280, height: 860 });
  await signIn(page, account.email, account.password);
  await page.waitForFunction(() => document.title === 'Núcleo: orvel', undefined, { timeout: 30_000 });
  await page.evaluate(() => (location.hash = '#/papers'));
  await page.getByRole('heading', { name: /^Sua biblioteca/ }).waitFor({ timeout: 20_000 });
  const open: number[] = [];
  const turn: number[] = [];
  const frames: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    open.push((await page.evaluate(`(${OPEN_ROOM})(${JSON.stringify(id)})`)) as number);
    await page.waitForTimeout(300);
    await page.getByRole('button', { name: 'Aumentar zoom no PDF' }).click();
    frames.push(...((await page.evaluate(`(${SCROLL})()`)) as number[]));
    if (pages > 1) turn.push((await page.evaluate(`(${TURN_PAGE})()`)) as number);
    await page.evaluate(() => (location.hash = '#/papers'));
    await page.getByRole('heading', { name: /^Sua biblioteca/ }).waitFor();
    await page.waitForTimeout(200);
  }
  await page.context().close();
  return { open, turn, frames };
}

const harness = await startHarness(dist ? { dist } : {});
try {
  const small = await measure(harness, 2);
  const large = await measure(harness, PAGES);
  const line = (label: string, t: number[]) => `${label.padEnd(38)} median ${percentile(t, 50).toFixed(1)} ms · p95 ${percentile(t, 95).toFixed(1)} ms`;
  for (const [name, base, big] of [
    ['first page visible', small.open, large.open],
    ['next page painted', small.turn, large.turn],
  ] as const) {
    console.log(line(`${name}, 2 pages (baseline)`, base));
    console.log(line(`${name}, ${PAGES} pages`, big));
    console.log(`${name}: ratio ${PAGES}/baseline median ${(percentile(big, 50) / percentile(base, 50)).toFixed(2)} · p95 ${(percentile(big, 95) / percentile(base, 95)).toFixed(2)}`);
  }
  // Frames are paced by the display; one over 16 ms beyond its pacing (over 20 ms here) is a dropped frame.
  for (const [label, gaps] of [['2 pages', small.frames], [`${PAGES} pages`, large.frames]] as const) {
    const slow = gaps.filter((gap) => gap > 20).length;
    console.log(`scroll frames, ${label}: ${gaps.length} frames · median ${percentile(gaps, 50).toFixed(1)} ms · max ${Math.max(...gaps).toFixed(1)} ms · over 20 ms: ${slow}`);
  }
} finally {
  await harness.stop();
}
