// Navigation benchmark: hash change → first paint of the new shelf with its chunk and data, over a fixed tour of an
// account holding the demo's content ten times over (--data-scale), with the scene moving and (baseline, same run) with the tesseract's
// motion off; then a burst of live events on a listening page, counting how many reloads it caused.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { startHarness, type Harness } from '../../e2e/support/harness';
import { signIn } from '../../e2e/support/session-steps';
import { HOP_IN_PAGE, REQUEST_COUNTER } from '../support/shell-timing';
import { seedScaledDemo } from './scaled-demo';
import { percentile } from '../support/percentile';

const TOUR = ['board', 'projects', 'wishes', 'routines', 'notes', 'papers', 'memories', 'journey', 'analytics', 'integrations', 'architect', 'game'];
const ROUNDS = Number(process.argv.find((a) => a.startsWith('--rounds='))?.split('=')[1] ?? 5);
const BURST = Number(process.argv.find((a) => a.startsWith('--events='))?.split('=')[1] ?? 1000);
const SCALE = Number(process.argv.find((a) => a.startsWith('--data-scale='))?.split('=')[1] ?? 10);
const dist = process.argv.find((a) => a.startsWith('--dist='))?.split('=')[1];
const TOURIST = { email: 'bench@orvel.local', password: 'senha-de-bench', name: 'Bench' };

/** Milliseconds from setting the fragment to the first frame painted after the new page shows. */
async function hop(page: Page, route: string): Promise<number> {
  return page.evaluate(`(${HOP_IN_PAGE})(${JSON.stringify(route)})`) as Promise<number>;
}

async function tour(harness: Harness, moving: boolean): Promise<number[]> {
  const context = await harness.newContext();
  await context.addInitScript((value) => localStorage.setItem('qz:tesseract-motion-v1', value), JSON.stringify(moving));
  await context.addInitScript(REQUEST_COUNTER);
  const page = await harness.newPage({ context });
  await signIn(page, TOURIST.email, TOURIST.password);
  await page.waitForFunction(() => document.title === 'Núcleo: orvel', undefined, { timeout: 20_000 });
  await page.waitForTimeout(1500);
  const times: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    for (const route of TOUR) times.push(await hop(page, route));
  }
  await context.close();
  return times;
}

async function burst(harness: Harness): Promise<{ loads: number; events: number; ms: number }> {
  const account = await harness.signUpViaApi({ name: 'Rajada' });
  const page = await harness.newPage();
  let loads = 0;
  page.on('request', (request) => {
    if (request.method() === 'GET' && new URL(request.url()).pathname.endsWith('/api/v1/board')) loads += 1;
  });
  await signIn(page, account.email, account.password);
  await page.getByTitle('Canal de eventos em tempo real').filter({ hasText: 'AO VIVO' }).waitFor({ timeout: 20_000 });
  const created = await harness.api('POST', '/board/cards', { token: account.token, body: { title: 'Rajada', difficulty: 1, list: 'To Do' } });
  const cardId = created.body.card.id;
  await page.waitForTimeout(2000);
  const before = loads;
  let events = 0;
  const started = Date.now();
  // Each accepted edit of the card is one CARD event on the page's stream; the Núcleo listens to CARD.
  for (let i = 0; i < BURST; i += 50) {
    const answers = await Promise.all(
      Array.from({ length: Math.min(50, BURST - i) }, (_, k) =>
        harness.api('PATCH', `/board/cards/${cardId}`, { token: account.token, body: { title: `Rajada ${i + k}` } }),
      ),
    );
    events += answers.filter((answer) => answer.status === 200).length;
  }
  const ms = Date.now() - started;
  await page.waitForTimeout(2000);
  const result = { loads: loads - before, events, ms };
  await page.context().close();
  return result;
}

const data = mkdtempSync(join(tmpdir(), 'orvel-navigation-bench-'));
await seedScaledDemo(data, TOURIST, SCALE);
const harness = await startHarness({ ...(dist ? { dist } : {}), serviceArgs: ['--data', data] });
try {
  console.log(`tour account: the demo's content ${SCALE}×`);
  const baseline = await tour(harness, false);
  const moving = await tour(harness, true);
  const line = (label: string, t: number[]) =>
    `${label.padEnd(22)} median ${percentile(t, 50).toFixed(1)} ms · p95 ${percentile(t, 95).toFixed(1)} ms (${t.length} hops)`;
  console.log(line('scene off (baseline)', baseline));
  console.log(line('scene moving', moving));
  // Hops were taken in tour order, round after round.
  const byShelf = (t: number[]) => TOUR.map((route, i) => `${route} ${percentile(t.filter((_, k) => k % TOUR.length === i), 50).toFixed(0)}`);
  console.log(`median ms by shelf, scene off: ${byShelf(baseline).join(' · ')}`);
  console.log(`median ms by shelf, moving:    ${byShelf(moving).join(' · ')}`);
  // The first round is each shelf's first visit: its chunk and its first read.
  const firstVisits = (t: number[]) => TOUR.map((route, i) => `${route} ${t[i].toFixed(0)}`);
  console.log(`first visit ms, scene off:     ${firstVisits(baseline).join(' · ')}`);
  console.log(
    `ratio moving/baseline  median ${(percentile(moving, 50) / percentile(baseline, 50)).toFixed(2)} · p95 ${(percentile(moving, 95) / percentile(baseline, 95)).toFixed(2)}`,
  );
  const { loads, events, ms } = await burst(harness);
  const windows = Math.ceil(ms / 350) + 1;
  console.log(
    `${events} live events over ${ms} ms → ${loads} page loads (at most one per 350 ms window: ${windows}; loads/windows ${(loads / windows).toFixed(2)}; loads/events ${(loads / Math.max(events, 1)).toFixed(4)})`,
  );
} finally {
  await harness.stop();
  rmSync(data, { recursive: true, force: true });
}
