import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { openFixturePage, type OpenedFixture, type ServedPage } from './fixtures/study-text/fixture-site';

const pageDir = fileURLToPath(new URL('./fixtures/study-text/', import.meta.url));
const testBridge = fileURLToPath(new URL('./support/test-bridge.js', import.meta.url));

let fixture: OpenedFixture;
let site: ServedPage;
let page: Page;
const refusals: string[] = [];
const requests: string[] = [];

beforeAll(async () => {
  fixture = await openFixturePage(pageDir, async (tab) => {
    await tab.addInitScript({ path: testBridge });
    tab.on('console', (message) => {
      // The probe widget's own refused fetch is expected; only refusals of the page itself count.
      if (/Content Security Policy/i.test(message.text()) && message.location().url !== 'about:srcdoc') refusals.push(message.text());
    });
    tab.on('request', (request) => requests.push(request.url()));
  });
  ({ site, page } = fixture);
});

afterAll(() => fixture?.close());

describe('widget frame under the app policy', () => {
  it("runs the widget's script but keeps the page, its storage and the host bridge out of reach", async () => {
    const frame = page.frameLocator('iframe[title="Sonda"]');
    await frame.locator('body[data-done="yes"]').waitFor();
    const result = JSON.parse((await frame.locator('#out').textContent()) ?? '{}');
    expect(result).toEqual({
      ran: true,
      parentDocument: 'blocked',
      topDocument: 'blocked',
      parentStorage: 'blocked',
      ownStorage: 'blocked',
      cookie: 'blocked',
      parentHost: 'blocked',
      topHost: 'blocked',
      ownHost: 'undefined',
      webkitHandlers: 'undefined',
      origin: 'null',
      fetch: 'blocked',
    });
    expect(await page.evaluate(() => typeof (window as { __ORVEL_HOST__?: { invoke?: unknown } }).__ORVEL_HOST__?.invoke)).toBe('function');
    const frameElement = page.locator('iframe[title="Sonda"]');
    expect(await frameElement.getAttribute('sandbox')).toBe('allow-scripts');
    expect((await frameElement.boundingBox())?.height).toBe(260);
  });

  it('typesets math with fonts from its own origin and breaks no rule of the page policy', async () => {
    await page.locator('.katex').first().waitFor();
    expect(await page.locator('.study-text .katex').count()).toBeGreaterThanOrEqual(3);
    expect(await page.evaluate(async () => {
      await document.fonts.ready;
      return document.fonts.check('16px KaTeX_Main');
    })).toBe(true);
    expect(await page.getByText('vence 10/03 23:59 · em 2 dias').isVisible()).toBe(true);
    const foreign = requests.filter((url) => !url.startsWith(site.origin) && !url.startsWith('about:') && !url.startsWith('data:'));
    expect(foreign).toEqual([]);
    expect(refusals).toEqual([]);
  });
});
