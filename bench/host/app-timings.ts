// Sign-in and moves in the real program: the test build (only a test build can be driven) in its
// WebKitGTK window under Xvfb with the local service, through WebKitWebDriver; beside the same steps
// in headless Chromium on the same interface build (the baseline, same run). Each sign-in is a new
// account on a fresh launch: pressing "Entrar" on the filled gate → the first frame painted with the
// Núcleo settled (gate gone, data in, nothing loading). Each move: the fragment set → the first frame
// painted with the shelf settled, over a fixed tour. Needs port 8787 free and the test build at
// build/orvel (ORVEL_TEST_BUILD=ON ./scripts/build).
import { startHarness } from '../../e2e/support/harness';
import { FIRST_SCREEN, waitForElement, waitForGone, withText } from '../../e2e/host/support/app-steps';
import { startRealHost } from '../../e2e/host/support/real-host';
import { percentile } from '../support/percentile';
import { HOP_IN_PAGE, REQUEST_COUNTER, SIGN_IN_IN_PAGE } from '../support/shell-timing';

const TOUR = ['board', 'projects', 'wishes', 'routines', 'notes', 'papers', 'memories', 'journey', 'analytics', 'integrations', 'architect', 'game'];
const LAUNCHES = Number(process.argv.find((a) => a.startsWith('--launches='))?.split('=')[1] ?? 3);
const ROUNDS = Number(process.argv.find((a) => a.startsWith('--rounds='))?.split('=')[1] ?? 2);
const PASSWORD = 'senha-de-bench';
/** As designed: the entrance into the Núcleo, and a move between corridors. */
const DESIGNED_SIGN_IN_MS = 3800;
const DESIGNED_MOVE_MS = 1000;

interface Timings {
  signIns: number[];
  moves: number[];
}

/** Runs a measurement's page source in the page and answers its promise's value. */
type InPage = (source: string) => Promise<number>;

async function tourAndCollect(run: InPage, into: Timings, signInMs: number): Promise<void> {
  into.signIns.push(signInMs);
  // The Núcleo's own arrival (the HUD's entrance) ends before the first move.
  await new Promise((settle) => setTimeout(settle, 1500));
  for (let round = 0; round < ROUNDS; round += 1) {
    for (const route of TOUR) into.moves.push(await run(`return (${HOP_IN_PAGE})(${JSON.stringify(route)});`));
  }
}

async function realProgram(): Promise<Timings> {
  const timings: Timings = { signIns: [], moves: [] };
  for (let launch = 0; launch < LAUNCHES; launch += 1) {
    const host = await startRealHost();
    try {
      const email = `bench.${Date.now()}@example.org`;
      const signup = await host.api('POST', '/auth/signup', { body: { email, name: 'Bench', password: PASSWORD } });
      if (signup.status !== 201) throw new Error(`sign-up answered ${signup.status}`);
      const { driver } = host;
      await waitForGone(driver, FIRST_SCREEN);
      await waitForElement(driver, withText('Entre no tesseract'));
      await driver.type(await driver.find("//input[@type='email']"), email);
      await driver.type(await driver.find("//input[@type='password']"), PASSWORD);
      const run: InPage = (body) => driver.execute<number>(`${REQUEST_COUNTER}; ${body}`);
      await tourAndCollect(run, timings, await run(`return (${SIGN_IN_IN_PAGE})();`));
    } finally {
      await host.stop();
    }
  }
  return timings;
}

async function chromium(): Promise<Timings> {
  const timings: Timings = { signIns: [], moves: [] };
  const harness = await startHarness();
  try {
    for (let launch = 0; launch < LAUNCHES; launch += 1) {
      const account = await harness.signUpViaApi({ name: 'Bench' });
      const context = await harness.newContext();
      await context.addInitScript(REQUEST_COUNTER);
      const page = await harness.newPage({ context });
      // Fills the gate without pressing "Entrar": the measurement presses it.
      await page.getByRole('heading', { name: 'Entre no tesseract' }).waitFor();
      await page.getByLabel('Email').fill(account.email);
      await page.getByLabel('Senha', { exact: true }).fill(account.password);
      const run: InPage = (body) => page.evaluate(`(() => { ${body} })()`) as Promise<number>;
      await tourAndCollect(run, timings, await run(`return (${SIGN_IN_IN_PAGE})();`));
      await context.close();
    }
  } finally {
    await harness.stop();
  }
  return timings;
}

const line = (label: string, values: number[], baseline: number[], designed: number) =>
  `${label.padEnd(30)} median ${percentile(values, 50).toFixed(0)} ms · p95 ${percentile(values, 95).toFixed(0)} ms (${values.length}) · ` +
  `${(percentile(values, 50) / percentile(baseline, 50)).toFixed(2)}× Chromium · ${(percentile(values, 50) / designed).toFixed(2)}× as designed`;

const baseline = await chromium();
const program = await realProgram();
console.log(`sign-in and moves, ${LAUNCHES} launches, tour of ${TOUR.length} shelves × ${ROUNDS} rounds each`);
console.log(line('Chromium sign-in (baseline)', baseline.signIns, baseline.signIns, DESIGNED_SIGN_IN_MS));
console.log(line('real program sign-in', program.signIns, baseline.signIns, DESIGNED_SIGN_IN_MS));
console.log(line('Chromium move (baseline)', baseline.moves, baseline.moves, DESIGNED_MOVE_MS));
console.log(line('real program move', program.moves, baseline.moves, DESIGNED_MOVE_MS));
const byShelf = (moves: number[]) => TOUR.map((route, i) => `${route} ${percentile(moves.filter((_, k) => k % TOUR.length === i), 50).toFixed(0)}`);
console.log(`real program, median ms by shelf: ${byShelf(program.moves).join(' · ')}`);
