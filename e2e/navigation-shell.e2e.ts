import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { launchLocalService } from '../service/test-support/launch-local-service';
import { startHarness, type Harness } from './support/harness';
import { expectSignedIn, signIn } from './support/session-steps';
import { freePort } from './support/free-port';
import { serveDist } from './support/static-server';

const REPO = resolve(fileURLToPath(new URL('.', import.meta.url)), '..');

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

const streamBadge = (page: Page) => page.getByTitle('Canal de eventos em tempo real');
const expectTitle = (page: Page, title: string) => expect.poll(() => page.title(), { timeout: 10_000 }).toBe(title);
const expectRoute = (page: Page, hash: string) => expect.poll(() => page.evaluate(() => location.hash), { timeout: 10_000 }).toBe(hash);

async function signedInPage(): Promise<Page> {
  const account = await harness.signUpViaApi({ name: 'Rui' });
  const page = await harness.newPage();
  await signIn(page, account.email, account.password);
  await expectSignedIn(page, account.user_id);
  return page;
}

/** Lets the page settle on the heading, as a person reading it would, before pressing keys. */
async function press(page: Page, key: string) {
  await page.locator('body').click({ position: { x: 2, y: 2 } }).catch(() => undefined);
  await page.keyboard.press(key);
}

// Written as page source: counts display frames from the document's start and notes the frame at
// which the gate's heading and the scene's stage first exist, and when the engine's code is fetched.
const FIRST_PAINT_PROBE = `(() => {
  const seen = { frames: 0, gate: -1, stage: -1, preloads: [], fetched: [] };
  window.__firstPaint = seen;
  const count = () => { seen.frames += 1; requestAnimationFrame(count); };
  requestAnimationFrame(count);
  new MutationObserver(() => {
    const heading = [...document.querySelectorAll('h1, h2')].some((h) => h.textContent === 'Entre no tesseract');
    if (seen.gate < 0 && heading) seen.gate = seen.frames;
    if (seen.stage < 0 && document.querySelector('.tesseract-stage')) seen.stage = seen.frames;
  }).observe(document, { subtree: true, childList: true, attributes: true });
  document.addEventListener('DOMContentLoaded', () => {
    seen.preloads = [...document.querySelectorAll('link[rel="modulepreload"]')].map((link) => link.getAttribute('href'));
  });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) if (/[/](engine|vendor-three)-/.test(entry.name)) seen.fetched.push(entry.startTime);
  }).observe({ type: 'resource', buffered: true });
})()`;

describe('first paint', () => {
  it('paints the gate before the scene is built and before its 3D code is fetched', async () => {
    const context = await harness.newContext();
    await context.addInitScript(FIRST_PAINT_PROBE);
    const page = await harness.newPage({ context });
    await page.waitForFunction(() => (window as unknown as { __firstPaint: { stage: number } }).__firstPaint.stage >= 0);
    const seen = await page.evaluate(() => {
      const probe = (window as unknown as { __firstPaint: { gate: number; stage: number; preloads: string[]; fetched: number[] } }).__firstPaint;
      const paint = performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? Infinity;
      return { ...probe, paintedFirst: probe.fetched.every((start) => start > paint) };
    });
    expect(seen.gate).toBeGreaterThanOrEqual(0);
    expect(seen.stage - seen.gate).toBeGreaterThanOrEqual(2);
    expect(seen.fetched.length).toBeGreaterThanOrEqual(2); // the engine and the 3D renderer
    expect(seen.paintedFirst).toBe(true);
    expect(seen.preloads.filter((href) => /vendor-three|engine/.test(href))).toEqual([]);
    await context.close();
  });
});

describe("the document's first screen", () => {
  /** Where the gate's heading, e-mail field and card are, rounded to whole pixels. */
  const gateBoxes = (page: Page) =>
    page.evaluate(() =>
      ['h1', 'input[type="email"]', '.sign-in-gate'].map((selector) => {
        const box = document.querySelector(selector)!.getBoundingClientRect();
        return [box.x, box.y, box.width, box.height].map(Math.round);
      }),
    );

  it("draws the gate where the application's gate then stands, and not for someone returning", async () => {
    const frozen = await harness.newContext();
    // Without the core script the application never starts: what shows is the document's own.
    await frozen.route(/\/assets\/index-[^/]*\.js$/, (route) => route.abort());
    const still = await harness.newPage({ context: frozen });
    await still.locator('#ov-first-gate h1').waitFor();
    const drawn = await gateBoxes(still);
    await frozen.close();

    // The sign-up tab comes later, once the service says sign-up is open; the first screen shows the gate before it.
    const context = await harness.newContext();
    await context.route(/\/auth\/config$/, (route) => route.abort());
    const page = await harness.newPage({ context });
    await page.locator('#ov-first-gate').waitFor({ state: 'detached' });
    await page.getByRole('heading', { name: 'Entre no tesseract' }).waitFor();
    expect(await gateBoxes(page)).toEqual(drawn);

    await page.evaluate(() => localStorage.setItem('notes_user', JSON.stringify({ user_id: 'someone' })));
    await page.route(/\/assets\/index-[^/]*\.js$/, (route) => route.abort());
    await page.reload();
    expect(await page.locator('#ov-first-gate').count()).toBe(0);
    await page.context().close();
  });
});

describe('navigation shell', () => {
  it('lands on the Núcleo and moves by address, keys and wheel with the title following', async () => {
    const page = await signedInPage();
    await expectTitle(page, 'Núcleo: orvel');
    await page.getByText('Você está em Núcleo').waitFor({ state: 'attached' });

    await page.evaluate(() => (location.hash = '#/board'));
    await expectTitle(page, 'Trabalho: Quadro (1 de 2): orvel');
    await page.getByRole('heading', { name: 'Quadro', level: 1 }).waitFor();

    await press(page, 'PageDown');
    await expectTitle(page, 'Trabalho: Projetos (2 de 2): orvel');
    await press(page, 'PageDown');
    await expectTitle(page, 'Trabalho: Projetos (2 de 2): orvel');
    await press(page, 'Escape');
    await expectTitle(page, 'Núcleo: orvel');

    await press(page, 'ArrowLeft');
    await expectTitle(page, 'Estudo: Trilhas (1 de 2): orvel');
    await press(page, '6');
    await expectTitle(page, 'Você: Sobre você (1 de 4): orvel');
    // Wheel steps wait for a flight to end, so the wheel comes after the arrival.
    await page.getByText('Você está em Você: Sobre você (1 de 4)').waitFor({ state: 'attached' });

    // Over the open scene beside the page: a wheel over a page that can scroll scrolls the page.
    const panel = (await page.locator('main.ov-focus').boundingBox())!;
    await page.mouse.move(panel.x / 2, page.viewportSize()!.height / 2);
    await page.mouse.wheel(0, 400);
    await expectTitle(page, 'Você: Jornada (2 de 4): orvel');
    await page.waitForTimeout(800);
    await page.mouse.wheel(0, -400);
    await expectTitle(page, 'Você: Sobre você (1 de 4): orvel');

    await page.evaluate(() => (location.hash = '#/papers/42'));
    await expectTitle(page, 'Acervo: Papers (2 de 2), Leitura: orvel');
    // No paper 42 exists: the room says so first, and Escape then leaves the room.
    await page.getByRole('alertdialog').getByRole('button', { name: 'OK' }).click();
    await press(page, 'Escape');
    await expectTitle(page, 'Acervo: Papers (2 de 2): orvel');
    await page.context().close();
  });

  it('sends a blocked shelf back to the Núcleo with a toast', async () => {
    const page = await signedInPage();
    await expectTitle(page, 'Núcleo: orvel');
    await page.evaluate(() => (location.hash = '#/admin'));
    await page.getByRole('status').filter({ hasText: 'Console não está disponível para a sua conta.' }).waitFor();
    await expectRoute(page, '#/game');
    await page.context().close();
  });

  it('closes the module shelves with the module error when the module list cannot be read', async () => {
    const context = await harness.newContext();
    // The service failing this one read is the situation under test; everything else stays real.
    await context.route('**/api/v1/modules', (route) => route.fulfill({ status: 503, body: '{"detail":"indisponível"}' }));
    const account = await harness.signUpViaApi({ name: 'Ana' });
    const page = await harness.newPage({ context });
    await signIn(page, account.email, account.password);
    await expectSignedIn(page, account.user_id);
    await page.evaluate(() => (location.hash = '#/study'));
    await page
      .getByRole('status')
      .filter({ hasText: 'Não foi possível verificar os módulos da sua conta.' })
      .waitFor();
    await expectRoute(page, '#/game');
    await expect.poll(() => page.getByRole('button', { name: 'Estudo, à esquerda' }).isDisabled()).toBe(true);
    await context.close();
  });

  it('reloads the shown page when a live event about it arrives', async () => {
    const account = await harness.signUpViaApi({ name: 'Bia' });
    const page = await harness.newPage();
    let boardReads = 0;
    page.on('request', (request) => {
      if (request.method() === 'GET' && new URL(request.url()).pathname.endsWith('/api/v1/board')) boardReads += 1;
    });
    await signIn(page, account.email, account.password);
    await expectSignedIn(page, account.user_id);
    await expect.poll(() => streamBadge(page).textContent(), { timeout: 20_000 }).toBe('AO VIVO');
    await page.waitForTimeout(1500);
    const before = boardReads;
    const created = await harness.api('POST', '/board/cards', {
      token: account.token,
      body: { title: 'Vinda de outro aparelho', difficulty: 3, list: 'To Do' },
    });
    expect(created.status).toBe(201);
    await expect.poll(() => boardReads, { timeout: 10_000 }).toBeGreaterThan(before);
    await page.context().close();
  });
});


describe('a service outage', () => {
  it('shows "reconnecting" while the service is down and returns to "live" when it is back', async () => {
    // Its own service on a fixed port and data folder, so it can be stopped and started again.
    const dataDir = mkdtempSync(join(tmpdir(), 'orvel-nav-outage-'));
    const port = await freePort();
    const start = () => launchLocalService(['--port', String(port), '--data', dataDir]);
    let service = start();
    const apiBase = `${await service.ready}/api/v1`;
    const builtIn = JSON.parse(readFileSync(resolve(REPO, 'build-settings.json'), 'utf8')).serviceBaseUrl;
    const site = await serveDist(process.env.ORVEL_E2E_DIST ?? resolve(REPO, 'web-dist'), { from: builtIn, to: apiBase });
    try {
      const account = { name: 'Caio', email: `caio.${Date.now()}@example.org`, password: 'senha-de-teste' };
      const signup = await fetch(`${apiBase}/auth/signup`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify(account),
      });
      expect(signup.status).toBe(201);
      const page = await (await harness.newContext()).newPage();
      await page.goto(`${site.origin}/index.html`);
      await signIn(page, account.email, account.password);
      await expect.poll(() => streamBadge(page).textContent(), { timeout: 20_000 }).toBe('AO VIVO');

      await service.stop();
      await expect.poll(() => streamBadge(page).textContent(), { timeout: 20_000 }).toBe('RECONECTANDO');

      service = start();
      await service.ready;
      await expect.poll(() => streamBadge(page).textContent(), { timeout: 30_000 }).toBe('AO VIVO');
      expect(await page.title()).toBe('Núcleo: orvel');
      await page.context().close();
    } finally {
      await service.stop();
      await site.close();
      rmSync(dataDir, { recursive: true, force: true });
    }
  });
});
