// Notes search and progress page benchmarks, in the real interface (web-dist/) against the local service.
// Run: npm run --silent build:ui && npx tsx bench/pages/run-bench.ts
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from '../../e2e/support/harness';
import { signIn } from '../../e2e/support/session-steps';

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value: number) => `${value.toFixed(1)} ms`.padStart(10);

async function signedIn(harness: Harness, account: TestAccount, route: string): Promise<Page> {
  const page = await harness.newPage();
  await page.setViewportSize({ width: 1280, height: 860 });
  await signIn(page, account.email, account.password);
  await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 30_000 });
  await page.evaluate((hash) => (location.hash = hash), route);
  return page;
}

async function accountWithNotes(harness: Harness, count: number): Promise<TestAccount> {
  const account = await harness.signUpViaApi();
  const words = ['plano', 'leitura', 'reunião', 'estudo', 'projeto'];
  let next = 0;
  const worker = async () => {
    while (next < count) {
      const index = next++;
      await harness.api('POST', '/notes', {
        token: account.token,
        body: { title: `Nota ${index} ${words[index % words.length]}`, content: `Conteúdo ${index} `.repeat(20), tags: [words[index % 5]], category: 'geral', pinned: false },
      });
    }
  };
  await Promise.all(Array.from({ length: 8 }, worker));
  return account;
}

// Types "leitura" one key at a time: the time from each key to the next frame, and from the last
// key to the filtered list on screen (the typing pause, the request and the render).
const TYPE_AND_SETTLE = `(async (expected) => {
  const field = document.querySelector('input[type=search]');
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const keys = [];
  let text = '';
  for (const letter of 'leitura') {
    text += letter;
    const start = performance.now();
    setValue.call(field, text);
    field.dispatchEvent(new Event('input', { bubbles: true }));
    await frame();
    keys.push(performance.now() - start);
  }
  const last = performance.now();
  const shown = () => document.querySelectorAll('.notes-flow .note-card').length;
  const ok = () => shown() === expected && [...document.querySelectorAll('.note-card__title')].every((t) => t.textContent.includes('leitura'));
  while (!ok()) await frame();
  const settle = performance.now() - last;
  setValue.call(field, '');
  field.dispatchEvent(new Event('input', { bubbles: true }));
  return { keys, settle };
})`;

async function notesSearch(harness: Harness, count: number) {
  const account = await accountWithNotes(harness, count);
  const page = await signedIn(harness, account, '#/notes');
  await page.locator('.notes-flow .note-card').first().waitFor({ timeout: 30_000 });
  const expected = Math.min(60, Math.ceil(count / 5));
  const keys: number[] = [];
  const settles: number[] = [];
  for (let round = 0; round < 5; round += 1) {
    const result = (await page.evaluate(`${TYPE_AND_SETTLE}(${expected})`)) as { keys: number[]; settle: number };
    keys.push(...result.keys);
    settles.push(result.settle);
    await page.waitForFunction((n) => document.querySelectorAll('.notes-flow .note-card').length === n, Math.min(60, count));
  }
  await page.context().close();
  return { key: median(keys), worstKey: Math.max(...keys), settle: median(settles) };
}

async function analyticsPaint(harness: Harness, days: number) {
  const account = await harness.signUpViaApi();
  await harness.api('POST', '/test-controls/seed-activity', { token: account.token, body: { days } });
  const page = await signedIn(harness, account, '#/game');
  const paints: number[] = [];
  const charts: number[] = [];
  for (let round = 0; round < 5; round += 1) {
    await page.evaluate(() => (location.hash = '#/game'));
    await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor();
    const figures = (await page.evaluate(`(async () => {
      const start = performance.now();
      location.hash = '#/analytics';
      const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
      while (!document.querySelector('.analytics-page .analytics-card')) await frame();
      const paint = performance.now() - start;
      while (document.querySelectorAll('.analytics-page [data-chart] [data-chart-ready]').length < 7) await frame();
      return { paint, charts: performance.now() - start };
    })()`)) as { paint: number; charts: number };
    paints.push(figures.paint);
    charts.push(figures.charts);
  }
  await page.context().close();
  return { paint: median(paints), charts: median(charts) };
}

const harness = await startHarness();
try {
  const few = await notesSearch(harness, 20);
  const many = await notesSearch(harness, 2000);
  const month = await analyticsPaint(harness, 30);
  const year = await analyticsPaint(harness, 365);
  const ratio = (value: number, base: number) => `${(value / base).toFixed(2)}×`.padStart(7);
  console.log('same run; medians of 5 rounds');
  console.log(`notes keystroke → next frame   20: ${ms(few.key)}  2000: ${ms(many.key)}  ratio ${ratio(many.key, few.key)}  worst ${ms(many.worstKey)}  goal ≤ 16 ms: ${many.key <= 16 ? 'met' : 'MISSED'}`);
  console.log(`notes last key → filtered list 20: ${ms(few.settle)}  2000: ${ms(many.settle)}  ratio ${ratio(many.settle, few.settle)}  (includes the typing pause)`);
  console.log(`analytics first paint       month: ${ms(month.paint)}  year: ${ms(year.paint)}  ratio ${ratio(year.paint, month.paint)}  goal ≤ 1.5×: ${year.paint <= 1.5 * month.paint ? 'met' : 'MISSED'}`);
  console.log(`analytics all charts drawn  month: ${ms(month.charts)}  year: ${ms(year.charts)}  ratio ${ratio(year.charts, month.charts)}`);
} finally {
  await harness.stop();
}
