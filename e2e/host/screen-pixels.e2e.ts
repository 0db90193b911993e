import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { HOME_HEADING, signIn, waitForElement, withText, xWindowFacts, xWindowsTitled } from './support/app-steps';
import { startRealHost, type RealHost } from './support/real-host';
import { run, waitFor } from './support/x-session';
import { differingShare, screenPixels, type Rect } from './support/x-pixels';

// What the window shows is what the page holds, read from the X server's pixels: after a scroll
// the screen matches a fresh paint of the whole window, and a dialog or drawer over a busy page
// shows none of the page through it. On a machine without a GPU, as here, the web view draws
// without GL compositing.

const PAGE = '.tesseract-focus-layer';
/** A colour step a person would not see; text under a 92 % surface differs by far more. */
const TOLERANCE = 6;
/** Antialiased edges that land a subpixel apart after a relayout; a stale picture differs over a tenth of the page and more. */
const SCROLL_SLACK = 0.01;
/** A few pixels of a surface's own that changed between the two pictures; the page's text through a 92 % surface is several percent. */
const SEE_THROUGH_SLACK = 0.001;

let host: RealHost;
let account: { token: string; email: string };
let windowId: string;
let origin: { x: number; y: number };

beforeAll(async () => {
  host = await startRealHost();
  const email = `tela.${Date.now()}@example.org`;
  const signup = await host.api('POST', '/auth/signup', { body: { email, name: 'Tela Real', password: 'senha-de-teste' } });
  account = { token: signup.body.token, email };
  for (let i = 1; i <= 20; i++) {
    const made = await host.api('POST', '/board/cards', { token: account.token, body: { title: `Tarefa ${i}`, difficulty: 1, list: i > 10 ? 'Done' : 'To Do' } });
    if (made.status !== 201) throw new Error(`card ${i}: ${made.status}`);
  }
  const long = (await host.api('GET', '/board', { token: account.token })).body.columns.flatMap((c: any) => c.cards).find((c: any) => c.title === 'Tarefa 10');
  const paragraphs = Array.from({ length: 24 }, (_, i) => `Passo ${i + 1}: revisar o que foi feito e anotar o próximo.`).join('\n\n');
  await host.api('PATCH', `/board/cards/${long.id}`, { token: account.token, body: { desc: paragraphs } });
  for (let i = 1; i <= 14; i++) {
    await host.api('POST', '/notes', { token: account.token, body: { title: `Nota ${i}`, content: 'Uma linha de conteúdo para a nota.', tags: [], category: 'geral', pinned: false } });
  }
  await signIn(host.driver, email, 'senha-de-teste');
  await waitForElement(host.driver, HOME_HEADING, 45_000);
  [windowId] = await xWindowsTitled(host.x.env, 'orvel');
  const facts = await xWindowFacts(host.x.env, windowId);
  origin = { x: facts.x, y: facts.y };
});
afterAll(() => host?.stop());

const xdotool = (...args: string[]) => run('xdotool', args, host.x.env);

/** The page's box of the first element matching `selector`, in root window pixels, inset by `inset`. */
async function boxOf(selector: string, inset = 0): Promise<Rect> {
  const box = await host.driver.execute<Rect | null>(
    `const e = document.querySelector(arguments[0]); if (!e) return null;
     const r = e.getBoundingClientRect(); return { x: r.left, y: r.top, width: r.width, height: r.height };`,
    selector,
  );
  if (!box) throw new Error(`nothing matches ${selector}`);
  return { x: origin.x + box.x + inset, y: origin.y + box.y + inset, width: box.width - 2 * inset, height: box.height - 2 * inset };
}

/** Two animation frames and a little more: whatever the page drew has reached the window by then. */
async function settle(): Promise<void> {
  await host.driver.execute('return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true))));');
  await new Promise((done) => setTimeout(done, 400));
}

/** Resizes the window by a pixel and back, which makes the web view paint all of it anew. */
async function freshPaint(width: number, height: number): Promise<void> {
  for (const w of [width + 1, width]) {
    await xdotool('windowsize', windowId, String(w), String(height));
    await waitFor(async () => ((await host.driver.execute<number>('return innerWidth;')) === w ? true : undefined), `the page at ${w} px`);
  }
  await settle();
}

async function setWindow(width: number, height: number): Promise<void> {
  await xdotool('windowsize', windowId, String(width), String(height));
  await waitFor(async () => ((await host.driver.execute<number>('return innerWidth * 10000 + innerHeight;')) === width * 10000 + height ? true : undefined), `the window at ${width}×${height}`);
  await settle();
}

const scrollTop = (selector: string) => host.driver.execute<number>('return document.querySelector(arguments[0]).scrollTop;', selector);

/** Waits until `rect` of the screen stays the same for a while: the tiles that form a new panel have gone. */
async function quietScreen(rect: Rect): Promise<void> {
  let last = await screenPixels(host.x.env, rect);
  await waitFor(async () => {
    await new Promise((done) => setTimeout(done, 300));
    const now = await screenPixels(host.x.env, rect);
    const same = differingShare(last, now, TOLERANCE) === 0;
    last = now;
    return same ? true : undefined;
  }, 'the screen to stay still', 15_000);
}

async function open(route: string, ready: string): Promise<void> {
  await host.driver.execute('location.hash = arguments[0];', `#/${route}`);
  await waitForElement(host.driver, ready);
  await quietScreen(await boxOf(PAGE));
}

/** Scrolls with `input` and expects the screen to match a fresh paint, and the box to have moved. */
async function expectScrolledOnScreen(scroller: string, input: () => Promise<unknown>, [width, height]: [number, number]) {
  const before = await scrollTop(scroller);
  await input();
  await settle();
  const area = await boxOf(scroller);
  const shown = await screenPixels(host.x.env, area);
  await freshPaint(width, height);
  const fresh = await screenPixels(host.x.env, area);
  expect(await scrollTop(scroller)).not.toBe(before);
  return differingShare(shown, fresh, TOLERANCE);
}

const wheelOver = async (selector: string, notches: number) => {
  const box = await boxOf(selector);
  await xdotool('mousemove', String(Math.round(box.x + box.width / 2)), String(Math.round(box.y + box.height / 2)));
  for (let i = 0; i < Math.abs(notches); i++) await xdotool('click', notches > 0 ? '5' : '4');
};
const key = (name: string) => xdotool('key', name);
const focusHeading = () => host.driver.execute("document.querySelector('#ov-page-heading').focus({ preventScroll: true });");

describe('what the window shows', () => {
  it('shows a scrolled shelf or dialog at once, as a fresh paint of the window draws it', async () => {
    const size: [number, number] = [1280, 860];
    await open('board', withText('Tarefa 20', 'button'));
    /** The share of each scrolled picture that a fresh paint draws otherwise. */
    const stale: Record<string, number> = {};
    stale['board, wheel'] = await expectScrolledOnScreen(PAGE, () => wheelOver(PAGE, 1), size);
    // A shelf longer than the window: PageDown scrolls it while it can still scroll, and the shelf stays.
    await focusHeading();
    stale['board, PageDown'] = await expectScrolledOnScreen(PAGE, () => key('Next'), size);
    stale['board, PageUp'] = await expectScrolledOnScreen(PAGE, () => key('Prior'), size);
    expect(await scrollTop(PAGE)).toBe(0);
    expect(await host.driver.url()).toMatch(/#\/board$/);

    await open('notes', withText('Nota 14', 'span'));
    stale['notes, wheel'] = await expectScrolledOnScreen(PAGE, () => wheelOver(PAGE, 2), size);

    // The card editor at the window's smallest height, where its long description scrolls the dialog.
    await open('board', withText('Tarefa 10', 'button'));
    await setWindow(1280, 600);
    await host.driver.click(await host.driver.find(withText('Tarefa 10', 'button')));
    const dialog = "[role='dialog'].ov-modal";
    await waitForElement(host.driver, "//*[@role='dialog' and contains(@class, 'ov-modal')]");
    await settle();
    stale['card editor, wheel'] = await expectScrolledOnScreen(dialog, () => wheelOver(dialog, 2), [1280, 600]);
    await key('Escape');
    await setWindow(...size);

    expect(Object.entries(stale).filter(([, share]) => share >= SCROLL_SLACK)).toEqual([]);
  });

  it('shows none of a busy page through a dialog or a drawer', async () => {
    await open('board', withText('Tarefa 20', 'button'));
    const surfaces: [string, string, () => Promise<unknown>, () => Promise<unknown>][] = [
      ['the assistant drawer', '.ov-assistant-drawer', async () => host.driver.click(await host.driver.find("//button[@aria-label='Mostrar a conversa']")), async () => host.driver.click(await host.driver.find("//button[@aria-label='Esconder a conversa']"))],
      ['the card editor', "[role='dialog'].ov-modal", async () => host.driver.click(await host.driver.find(withText('Tarefa 5', 'button'))), async () => host.driver.click(await host.driver.find("//*[@role='dialog']//button[@aria-label='Fechar']"))],
    ];
    const seeThrough: Record<string, number> = {};
    for (const [name, selector, openIt, closeIt] of surfaces) {
      await openIt();
      await waitFor(async () => ((await host.driver.execute<boolean>('return !!document.querySelector(arguments[0])', selector)) ? true : undefined), name);
      // No caret blinks in the pictures.
      await host.driver.execute('document.activeElement?.blur();');
      const area = await boxOf(selector, 3);
      await quietScreen(area);
      const over = await screenPixels(host.x.env, area);
      await host.driver.execute(`document.querySelector('${PAGE}').style.visibility = 'hidden';`);
      await settle();
      const alone = await screenPixels(host.x.env, area);
      await host.driver.execute(`document.querySelector('${PAGE}').style.visibility = '';`);
      seeThrough[name] = differingShare(over, alone, TOLERANCE);
      await closeIt();
      await waitFor(async () => ((await host.driver.execute<boolean>('return !document.querySelector(arguments[0] + ":not([data-open=false])")', selector)) ? true : undefined), `${name} to close`);
    }
    expect(Object.entries(seeThrough).filter(([, share]) => share >= SEE_THROUGH_SLACK)).toEqual([]);
  });

  it('places the lighter-scene notice where it covers no control', async () => {
    // The notice comes on a machine that draws the scene in software, as this one.
    expect(await host.driver.execute('return window.__ORVEL_HOST__.graphics;')).toBe('software');
    const notice = "//*[contains(@class, 'ov-scene-notice') and @data-shown='true']";
    await waitForElement(host.driver, notice);
    const covered: Record<string, string[]> = {};
    for (const [route, size] of [['game', [1280, 860]], ['board', [1280, 860]], ['board', [360, 600]]] as const) {
      await setWindow(size[0], size[1]);
      await host.driver.execute('location.hash = arguments[0];', `#/${route}`);
      await waitForElement(host.driver, '//*[@data-focus-target]');
      await settle();
      covered[`${route} at ${size.join('×')}`] = await host.driver.execute<string[]>(`
        const notice = document.querySelector('.ov-scene-notice').getBoundingClientRect();
        return [...document.querySelectorAll('a[href], button, input, select, textarea')]
          .filter((control) => !control.closest('.ov-scene-notice, [inert], [hidden]') && control.checkVisibility({ visibilityProperty: true, opacityProperty: true }))
          .filter((control) => {
            const r = control.getBoundingClientRect();
            return r.width > 0 && Math.min(r.right, notice.right) - Math.max(r.left, notice.left) > 0 && Math.min(r.bottom, notice.bottom) - Math.max(r.top, notice.top) > 0;
          })
          .map((control) => (control.getAttribute('aria-label') || control.textContent || control.tagName).trim());`);
    }
    await setWindow(1280, 860);
    expect(covered).toEqual({ 'game at 1280×860': [], 'board at 1280×860': [], 'board at 360×600': [] });
  });
});
