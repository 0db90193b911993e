// Sign-in and moves in the real program: the test build (only a test build can be driven) in its
// WebKitGTK window under Xvfb with the local service, through WebKitWebDriver; beside the same steps
// in headless Chromium on the same interface build (the baseline, same run). Each sign-in is a new
// account on a fresh launch: pressing "Entrar" on the filled gate → the first frame painted with the
// Núcleo settled (gate gone, data in, nothing loading). Each move: the fragment set → the first frame
// painted with the shelf settled, over a fixed tour. Then the intervals between the page's frames during
// moves (the scene's flights drawn in them), with the scene the program chose for the machine and with
// the full scene the person can ask for. In the real program the sign-ins and moves are also read
// from the screen: the X server's pixels of the place's heading, watched from outside the page, first
// showing it as it shows once settled (each move then waits for the screen to settle). Needs port 8787
// free (or scripts/private-network) and the test build at build/orvel (ORVEL_TEST_BUILD=ON ./scripts/build).
import { startHarness } from '../../e2e/support/harness';
import { FIRST_SCREEN, waitForElement, waitForGone, withText } from '../../e2e/host/support/app-steps';
import { startRealHost } from '../../e2e/host/support/real-host';
import { waitFor } from '../../e2e/host/support/x-session';
import { percentile } from '../support/percentile';
import { ScreenWatch } from '../support/screen-watch';
import { HOP_IN_PAGE, MOVE_FRAMES_IN_PAGE, REQUEST_COUNTER, SIGN_IN_IN_PAGE } from '../support/shell-timing';
import { FULL_SCENE_KEY } from '../../ui/foundation/theme/visual-preferences';

/** Moves whose frames are timed: flights to shelves on both sides of the Núcleo and back. */
const FRAME_TOUR = ['board', 'game', 'notes', 'game', 'projects', 'game'];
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
  /** The same sign-ins and moves read from the screen (the real program only). */
  signInsOnScreen: number[];
  movesOnScreen: number[];
  /** Frame intervals during moves, with the scene the program chose and with the full scene. */
  framesChosen: number[];
  framesFull: number[];
}
const noTimings = (): Timings => ({ signIns: [], moves: [], signInsOnScreen: [], movesOnScreen: [], framesChosen: [], framesFull: [] });

/** Runs a measurement's page source in the page and answers its promise's value. */
type InPage = <T>(source: string) => Promise<T>;
/** Runs a timed step and also answers when the screen showed its place (ms from the step's start), where a screen is watched. */
type Timed = (source: string) => Promise<{ ms: number; onScreenMs?: number }>;
/** Asks for the full scene and reloads, resolving once the Núcleo shows again (still signed in). */
type ReloadWithFullScene = () => Promise<void>;

// The document being replaced is marked, so that the old Núcleo cannot answer for the new one.
const SET_FULL_SCENE = `window.__benchReloading = true; localStorage.setItem(${JSON.stringify(FULL_SCENE_KEY)}, 'true'); location.reload();`;
const NUCLEO_RELOADED = `!window.__benchReloading && document.title === 'Núcleo: orvel'`;
// The Núcleo's own arrival (the HUD's entrance) ends before the first move.
const arrival = () => new Promise((settle) => setTimeout(settle, 1500));

async function frameTour(run: InPage, into: number[]): Promise<void> {
  for (const route of FRAME_TOUR) into.push(...(await run<number[]>(`return (${MOVE_FRAMES_IN_PAGE})(${JSON.stringify(route)});`)));
}

async function collect(run: InPage, timed: Timed, reloadWithFullScene: ReloadWithFullScene, into: Timings, signIn: { ms: number; onScreenMs?: number }): Promise<void> {
  into.signIns.push(signIn.ms);
  if (signIn.onScreenMs !== undefined) into.signInsOnScreen.push(signIn.onScreenMs);
  await arrival();
  for (let round = 0; round < ROUNDS; round += 1) {
    for (const route of TOUR) {
      const move = await timed(`return (${HOP_IN_PAGE})(${JSON.stringify(route)});`);
      into.moves.push(move.ms);
      if (move.onScreenMs !== undefined) into.movesOnScreen.push(move.onScreenMs);
    }
  }
  await frameTour(run, into.framesChosen);
  await reloadWithFullScene();
  await arrival();
  await frameTour(run, into.framesFull);
}

/** Long enough for a new panel's tiles to have formed and gone: the heading then shows as it stays. */
const SCREEN_SETTLE_MS = 2500;
const PLACE_HEADING = `const r = document.querySelector('[data-focus-target]').getBoundingClientRect(); return { x: r.left, y: r.top, width: r.width, height: r.height };`;

async function realProgram(): Promise<Timings> {
  const timings = noTimings();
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
      const run: InPage = (body) => driver.execute(`${REQUEST_COUNTER}; ${body}`);
      // The window sits at the screen's top-left corner (no window manager).
      const screen = await ScreenWatch.start(host.x.env, { x: 0, y: 0, width: 1280, height: 860 });
      const timed: Timed = async (body) => {
        const startedAt = Date.now();
        const ms = await run<number>(body);
        await new Promise((settle) => setTimeout(settle, SCREEN_SETTLE_MS));
        const shownAt = await screen.shownSince(startedAt, await driver.execute(PLACE_HEADING));
        return { ms, onScreenMs: shownAt - startedAt };
      };
      const reloadWithFullScene = async () => {
        await driver.execute(SET_FULL_SCENE);
        await waitFor(async () => (await driver.execute<boolean>(`return ${NUCLEO_RELOADED}`)) || undefined, 'the Núcleo after the reload', 20_000);
      };
      try {
        await collect(run, timed, reloadWithFullScene, timings, await timed(`return (${SIGN_IN_IN_PAGE})();`));
      } finally {
        screen.stop();
      }
    } finally {
      await host.stop();
    }
  }
  return timings;
}

async function chromium(): Promise<Timings> {
  const timings = noTimings();
  // WebGL on, as in the real program: the scene's frames are compared with it.
  const harness = await startHarness({ webgl: true });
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
      const run: InPage = (body) => page.evaluate(`(() => { ${body} })()`);
      const timed: Timed = async (body) => ({ ms: await run<number>(body) });
      const reloadWithFullScene = async () => {
        await Promise.all([page.waitForEvent('load'), page.evaluate(SET_FULL_SCENE)]);
        await page.waitForFunction(NUCLEO_RELOADED);
      };
      await collect(run, timed, reloadWithFullScene, timings, await timed(`return (${SIGN_IN_IN_PAGE})();`));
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
console.log(line('real program sign-in, screen', program.signInsOnScreen, baseline.signIns, DESIGNED_SIGN_IN_MS));
console.log(line('Chromium move (baseline)', baseline.moves, baseline.moves, DESIGNED_MOVE_MS));
console.log(line('real program move', program.moves, baseline.moves, DESIGNED_MOVE_MS));
console.log(line('real program move, screen', program.movesOnScreen, baseline.moves, DESIGNED_MOVE_MS));
const byShelf = (moves: number[]) => TOUR.map((route, i) => `${route} ${percentile(moves.filter((_, k) => k % TOUR.length === i), 50).toFixed(0)}`);
console.log(`real program, median ms by shelf: ${byShelf(program.moves).join(' · ')}`);

// A frame's interval is its work once that is longer than the display's pace (16.7 ms here).
const frames = (label: string, values: number[], baseline: number[], baselineName: string) =>
  `${label.padEnd(32)} median ${percentile(values, 50).toFixed(1)} ms · p95 ${percentile(values, 95).toFixed(1)} ms (${values.length} frames) · ` +
  `${(percentile(values, 50) / percentile(baseline, 50)).toFixed(2)}× ${baselineName}`;
console.log(`frame intervals during moves, ${FRAME_TOUR.length} moves a launch`);
console.log(frames('Chromium, scene as chosen', baseline.framesChosen, baseline.framesChosen, 'Chromium'));
console.log(frames('real program, scene as chosen', program.framesChosen, baseline.framesChosen, 'Chromium'));
console.log(frames('Chromium, full scene', baseline.framesFull, baseline.framesFull, 'Chromium'));
console.log(frames('real program, full scene', program.framesFull, baseline.framesFull, 'Chromium'));
console.log(frames('real program, full scene', program.framesFull, program.framesChosen, 'its scene as chosen'));
