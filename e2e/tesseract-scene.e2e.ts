import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startFixtureSite, type FixtureSite } from './fixtures/tesseract/fixture-site';

// A small window keeps software rendering quick; it also exercises the compact scene.
const VIEWPORT = { width: 720, height: 480 };

let site: FixtureSite;
beforeAll(async () => {
  site = await startFixtureSite();
});
afterAll(async () => {
  await site?.close();
});

/** Share of screenshot pixels brighter than the clear colour, measured in the page itself. */
async function litShare(page: Page): Promise<number> {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const ctx = canvas.getContext('2d')!;
    ctx.drawImage(image, 0, 0);
    const pixels = ctx.getImageData(0, 0, image.width, image.height).data;
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4) if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 90) lit++;
    return lit / (pixels.length / 4);
  }, png);
}

describe('tesseract engine in Chromium', () => {
  it('draws the scene in four draw calls and flies to a shelf, ending on its pose', async () => {
    // The full scene, held: software rendering here would otherwise step it down.
    const page = await site.open('?panel=off&adapt=off', VIEWPORT);
    await page.waitForFunction(() => window.fixture.engine.drawCalls > 0);
    const drawn = await page.evaluate(() => ({ has3d: window.fixture.engine.has3d, calls: window.fixture.engine.drawCalls }));
    expect(drawn).toEqual({ has3d: true, calls: 4 });
    expect(await litShare(page)).toBeGreaterThan(0.01);

    await page.evaluate(() => window.fixture.engine.go(window.fixture.place('shelf/2/1')));
    expect(await page.evaluate(() => window.fixture.engine.flying)).toBe(true);
    await page.waitForFunction(() => window.fixture.arrivals.includes('shelf/2/1'), null, { timeout: 90_000 });
    const { pose, target } = await page.evaluate(() => ({
      pose: window.fixture.engine.pose,
      target: window.fixture.place('shelf/2/1').pose,
    }));
    pose.position.forEach((v, i) => expect(v).toBeCloseTo(target.position[i], 5));
    pose.quaternion.forEach((v, i) => expect(v).toBeCloseTo(target.quaternion[i], 5));
    await page.close();
  });

  it('on a software rasteriser starts with a lighter scene and says so once', async () => {
    const page = await site.open('?panel=off', VIEWPORT);
    const result = await page.evaluate(() => {
      const told: number[] = [];
      window.fixture.engine.onLighter(() => told.push(window.fixture.engine.lightness));
      return { lightness: window.fixture.engine.lightness, told };
    });
    expect(result.lightness).toBeGreaterThanOrEqual(2);
    expect(result.told).toEqual([result.lightness]);
    await page.close();
  });

  it('without WebGL shows the still background, jumps at once and declines the dive', async () => {
    const page = await site.open('?webgl=off', VIEWPORT);
    const result = await page.evaluate(() => {
      const f = window.fixture;
      f.engine.go(f.place('room/4/0'));
      const arrivedAtOnce = f.arrivals.includes('room/4/0');
      f.engine.standby();
      return {
        has3d: f.engine.has3d,
        arrivedAtOnce,
        staticStage: document.querySelector('.tesseract-stage--static') !== null,
        captured: f.engine.capture({ left: 0, top: 0, width: 200, height: 100 }),
      };
    });
    expect(result).toEqual({ has3d: false, arrivedAtOnce: true, staticStage: true, captured: false });
    await page.close();
  });

  it('in the calm theme hides its canvases and holds still: every go is a jump', async () => {
    const page = await site.open('', VIEWPORT);
    const result = await page.evaluate(async () => {
      const f = window.fixture;
      document.documentElement.dataset.theme = 'calmo';
      await new Promise((resolve) => setTimeout(resolve, 0)); // the theme observer runs
      f.engine.go(f.place('shelf/3/0'));
      const hidden = ['.tesseract-canvas', '.tesseract-effects'].map(
        (selector) => getComputedStyle(document.querySelector(selector)!).display,
      );
      return { hidden, arrived: f.arrivals.includes('shelf/3/0'), flying: f.engine.flying, formed: f.engine.focusLayer.dataset.formed };
    });
    expect(result).toEqual({ hidden: ['none', 'none'], arrived: true, flying: false, formed: 'true' });
    await page.close();
  });

  it('the command bar hands a request through the drawer to the assistant page', async () => {
    const page = await site.open('?motion=off', VIEWPORT);
    const bar = page.getByRole('textbox', { name: 'Fale com o assistente' });
    await bar.fill('Organize minha semana de estudos');
    await bar.press('Enter');
    const drawer = page.locator('.ov-assistant-drawer');
    await drawer.locator('[data-request-id]').waitFor();
    expect(await drawer.getAttribute('data-open')).toBe('true');
    expect(await drawer.locator('.ov-assistant-drawer__title').textContent()).toBe('ASSISTENTE · ABERTO SOBRE QUADRO');
    expect(await drawer.locator('[data-request-id] strong').textContent()).toBe('Organize minha semana de estudos');
    expect(await bar.inputValue()).toBe('');
    await page.getByRole('button', { name: 'Fechar a conversa' }).click();
    expect(await drawer.getAttribute('aria-hidden')).toBe('true');
    await page.close();
  });
});
