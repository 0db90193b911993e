// Board benchmark: a board of 500 cards against an (almost) empty one, in the same run: the page's
// first paint after a hash change, one search keystroke, and one keyboard move, each up to the
// first frame painted with the result.
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from '../../e2e/support/harness';
import { signIn } from '../../e2e/support/session-steps';
import { percentile } from '../support/percentile';

const CARDS = Number(process.argv.find((a) => a.startsWith('--cards='))?.split('=')[1] ?? 500);
const ROUNDS = Number(process.argv.find((a) => a.startsWith('--rounds='))?.split('=')[1] ?? 10);
const dist = process.argv.find((a) => a.startsWith('--dist='))?.split('=')[1];

// Page scripts are kept as source text: the TypeScript runner would otherwise add helpers the page lacks.
const PAINTED = `() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))`;

const OPEN_BOARD = `() => new Promise((done) => {
  const start = performance.now();
  const ready = () => document.querySelector('[data-drop-column="Done"]') !== null;
  const observer = new MutationObserver(() => {
    if (!ready()) return;
    observer.disconnect();
    requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now() - start)));
  });
  observer.observe(document, { subtree: true, childList: true });
  location.hash = '#/board';
})`;

const KEYSTROKE = `(text) => new Promise((done) => {
  const field = document.querySelector('input[aria-label="Buscar tarefa"]');
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
  const start = performance.now();
  setter.call(field, text);
  field.dispatchEvent(new Event('input', { bubbles: true }));
  requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now() - start)));
})`;

const MOVE = `() => new Promise((done) => {
  const handle = document.querySelector('[data-card-id] .board-card__handle');
  const id = handle.closest('[data-card-id]').dataset.cardId;
  const before = handle.closest('[data-drop-column]').dataset.dropColumn;
  const columns = [...document.querySelectorAll('[data-drop-column]')].map((column) => column.dataset.dropColumn);
  const key = columns.indexOf(before) < columns.length - 1 ? 'ArrowRight' : 'ArrowLeft';
  const start = performance.now();
  const observer = new MutationObserver(() => {
    const card = document.querySelector('[data-card-id="' + id + '"]');
    if (!card || card.closest('[data-drop-column]').dataset.dropColumn === before) return;
    observer.disconnect();
    requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now() - start)));
  });
  observer.observe(document, { subtree: true, childList: true });
  handle.focus();
  handle.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
})`;

/** Cards go in through the project-task route, which creates board cards without spending energy. */
async function fillBoard(harness: Harness, account: TestAccount, count: number): Promise<void> {
  const call = (method: string, path: string, body?: unknown) => harness.api(method, path, { token: account.token, body });
  const project = (await call('POST', '/projects', { name: 'Carga' })).body.id;
  const ids: string[] = [];
  for (let i = 0; i < count; i += 25) {
    const answers = await Promise.all(
      Array.from({ length: Math.min(25, count - i) }, (_, k) =>
        call('POST', `/projects/${project}/tasks`, { title: `Tarefa ${i + k} revisar relatório`, difficulty: [1, 2, 3, 5, 8][k % 5], labels: [`l${k % 6}`] }),
      ),
    );
    ids.push(...answers.map((answer) => answer.body.card_id));
  }
  const third = Math.floor(ids.length / 3);
  if (third > 0) {
    await call('POST', '/board/cards/bulk', { card_ids: ids.slice(0, third), move_to: 'Doing' });
    await call('POST', '/board/cards/bulk', { card_ids: ids.slice(third, 2 * third), move_to: 'Done' });
  }
}

async function measure(harness: Harness, cards: number) {
  const account = await harness.signUpViaApi({ name: `Bench ${cards}` });
  await fillBoard(harness, account, cards);
  const page: Page = await harness.newPage();
  await signIn(page, account.email, account.password);
  await page.waitForFunction(() => document.title === 'Núcleo: orvel', undefined, { timeout: 30_000 });
  await page.waitForTimeout(1000);
  const paint: number[] = [];
  const keystroke: number[] = [];
  const move: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    paint.push((await page.evaluate(`(${OPEN_BOARD})()`)) as number);
    await page.waitForSelector('[data-card-id]', { timeout: 30_000 });
    await page.waitForTimeout(300);
    for (const text of ['r', 're', 'rev', '']) keystroke.push((await page.evaluate(`(${KEYSTROKE})(${JSON.stringify(text)})`)) as number);
    move.push((await page.evaluate(`(${MOVE})()`)) as number);
    await page.waitForTimeout(400);
    await page.evaluate(`(${PAINTED})()`);
    await page.evaluate(() => (location.hash = '#/game'));
    await page.waitForFunction(() => document.title === 'Núcleo: orvel');
  }
  await page.context().close();
  return { paint, keystroke, move };
}

const harness = await startHarness(dist ? { dist } : {});
try {
  const small = await measure(harness, 1);
  const large = await measure(harness, CARDS);
  const line = (label: string, t: number[]) => `${label.padEnd(30)} median ${percentile(t, 50).toFixed(1)} ms · p95 ${percentile(t, 95).toFixed(1)} ms`;
  for (const [name, base, big] of [
    ['first paint', small.paint, large.paint],
    ['search keystroke', small.keystroke, large.keystroke],
    ['keyboard move', small.move, large.move],
  ] as const) {
    console.log(line(`${name}, 1 card (baseline)`, base));
    console.log(line(`${name}, ${CARDS} cards`, big));
    console.log(`${name}: ratio ${CARDS}/baseline median ${(percentile(big, 50) / percentile(base, 50)).toFixed(2)} · p95 ${(percentile(big, 95) / percentile(base, 95)).toFixed(2)}`);
  }
} finally {
  await harness.stop();
}
