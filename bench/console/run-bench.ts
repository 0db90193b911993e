// Staff console benchmark: hash change → the first frame that shows the customer list with its
// data, for a service holding a handful of accounts (the baseline) and then ten times the demo's
// customers, in the same run; then the same for the integrations page with one and with forty keys.
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from '../../e2e/support/harness';
import { signIn } from '../../e2e/support/session-steps';
import { percentile } from '../support/percentile';

const ROUNDS = Number(process.argv.find((a) => a.startsWith('--rounds='))?.split('=')[1] ?? 8);
const DEMO_CUSTOMERS = 4;

// Kept as page source text: the TypeScript runner would otherwise add helpers the page lacks.
// A hop ends at the first frame painted once `ready` holds and no loading text shows.
const HOP_IN_PAGE = `([target, selector, minimum]) => new Promise((done) => {
  const start = performance.now();
  const ready = () => document.querySelectorAll(selector).length >= minimum
    && ![...document.querySelectorAll('[role="status"]')].some((e) => /^Carregando|Montando/.test(e.textContent || ''));
  const check = () => ready() ? requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now() - start))) : requestAnimationFrame(check);
  location.hash = target;
  requestAnimationFrame(check);
})`;

async function hop(page: Page, target: string, selector: string, minimum: number): Promise<number> {
  return page.evaluate(`(${HOP_IN_PAGE})(${JSON.stringify([target, selector, minimum])})`) as Promise<number>;
}

async function rounds(page: Page, target: string, selector: string, minimum: number): Promise<number[]> {
  const times: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    await hop(page, '#/game', 'h1', 1);
    times.push(await hop(page, target, selector, minimum));
  }
  return times;
}

const line = (label: string, t: number[]) => `${label.padEnd(34)} median ${percentile(t, 50).toFixed(1)} ms · p95 ${percentile(t, 95).toFixed(1)} ms`;
const ratio = (label: string, big: number[], small: number[]) =>
  `${label.padEnd(34)} median ${(percentile(big, 50) / percentile(small, 50)).toFixed(2)} · p95 ${(percentile(big, 95) / percentile(small, 95)).toFixed(2)}`;

async function createKeys(harness: Harness, account: TestAccount, count: number) {
  for (let i = 0; i < count; i += 1) {
    await harness.api('POST', '/integrations/mcp', { token: account.token, body: { name: `Agente ${i}`, scopes: ['cards:read', 'study:read'], expires_in_days: 90 } });
  }
}

const harness = await startHarness();
try {
  const staff = await harness.signUpViaApi({ name: 'Equipe Bench' });
  await harness.api('POST', '/test-controls/seed-activity', { token: staff.token, body: { days: 1, admin: true } });
  for (let i = 0; i < DEMO_CUSTOMERS; i += 1) await harness.signUpViaApi({ name: `Cliente ${i}` });
  // The scene's motion off, as in the navigation benchmark's baseline: the hop measures the page.
  const context = await harness.newContext();
  await context.addInitScript(() => localStorage.setItem('qz:tesseract-motion-v1', 'false'));
  const page = await harness.newPage({ context });
  await signIn(page, staff.email, staff.password);
  await page.waitForFunction(() => document.title === 'Núcleo: orvel', undefined, { timeout: 30_000 });
  await page.waitForTimeout(1500);

  const fewCustomers = await rounds(page, '#/admin', '.admin-card', DEMO_CUSTOMERS + 1);
  for (let i = 0; i < DEMO_CUSTOMERS * 10; i += 1) await harness.signUpViaApi({ name: `Cliente extra ${i}` });
  const manyCustomers = await rounds(page, '#/admin', '.admin-card', 30);

  await createKeys(harness, staff, 1);
  const oneKey = await rounds(page, '#/integrations', '.integrations-card', 1);
  await createKeys(harness, staff, 39);
  const manyKeys = await rounds(page, '#/integrations', '.integrations-card', 40);

  console.log(line(`console, ${DEMO_CUSTOMERS + 1} accounts (baseline)`, fewCustomers));
  console.log(line(`console, ${DEMO_CUSTOMERS * 11 + 1} accounts`, manyCustomers));
  console.log(ratio('ratio customers ×10 / baseline', manyCustomers, fewCustomers));
  console.log(line('integrations, 1 key (baseline)', oneKey));
  console.log(line('integrations, 40 keys', manyKeys));
  console.log(ratio('ratio keys ×40 / baseline', manyKeys, oneKey));
} finally {
  await harness.stop();
}
