import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness } from './support/harness';
import { expectSignedIn, signIn } from './support/session-steps';

// Narrow windows and high zoom (640×360 is 1280×720 at 200 %): the HUD folds so the page keeps the
// width, and no control covers another.

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

type Box = { name: string; left: number; top: number; right: number; bottom: number };

/**
 * The controls a person can see and reach now, each clipped by the scrolling boxes around it; a control
 * hidden under another element at its centre counts as covered, which is itself an overlap.
 */
function visibleControls(page: Page): Promise<{ boxes: Box[]; covered: string[] }> {
  return page.evaluate(() => {
    const selector = 'a[href], button, input, select, textarea, [tabindex]:not([tabindex="-1"])';
    const boxes: Box[] = [];
    const covered: string[] = [];
    for (const element of document.querySelectorAll<HTMLElement>(selector)) {
      if (element.closest('[inert], [hidden], [aria-hidden="true"]')) continue;
      const style = getComputedStyle(element);
      if (style.visibility === 'hidden' || Number(style.opacity) === 0) continue;
      let { left, top, right, bottom } = element.getBoundingClientRect();
      for (let parent = element.parentElement; parent; parent = parent.parentElement) {
        if (getComputedStyle(parent).overflow === 'visible') continue;
        const clip = parent.getBoundingClientRect();
        left = Math.max(left, clip.left);
        top = Math.max(top, clip.top);
        right = Math.min(right, clip.right);
        bottom = Math.min(bottom, clip.bottom);
      }
      right = Math.min(right, innerWidth);
      bottom = Math.min(bottom, innerHeight);
      left = Math.max(left, 0);
      top = Math.max(top, 0);
      if (right - left < 2 || bottom - top < 2) continue;
      const name = (element.getAttribute('aria-label') || element.textContent || element.tagName).trim().slice(0, 40);
      const hit = document.elementFromPoint((left + right) / 2, (top + bottom) / 2);
      if (hit && !element.contains(hit) && !hit.contains(element)) covered.push(`${name} under ${hit.className || hit.tagName}`);
      boxes.push({ name, left, top, right, bottom });
    }
    return { boxes, covered };
  });
}

async function expectNoOverlap(page: Page, screen: string) {
  const { boxes, covered } = await visibleControls(page);
  const overlaps: string[] = [];
  for (let i = 0; i < boxes.length; i++) {
    for (let j = i + 1; j < boxes.length; j++) {
      const [a, b] = [boxes[i], boxes[j]];
      const inside = (x: Box, y: Box) => x.left >= y.left && x.right <= y.right && x.top >= y.top && x.bottom <= y.bottom;
      if (inside(a, b) || inside(b, a)) continue; // a control within a control (a chip in a card button)
      const width = Math.min(a.right, b.right) - Math.max(a.left, b.left);
      const height = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
      if (width > 1 && height > 1) overlaps.push(`${a.name} × ${b.name}`);
    }
  }
  expect({ screen, overlaps, covered }).toEqual({ screen, overlaps: [], covered: [] });
}

async function expectPageArea(page: Page, width: number, height: number) {
  const area = await page.locator('.tesseract-focus-layer').boundingBox();
  expect(area!.width).toBeGreaterThanOrEqual(width * 0.95);
  expect(area!.height).toBeGreaterThanOrEqual(height * 0.6);
}

describe('reflow', () => {
  it.each([
    [320, 480],
    [640, 360],
  ])('at %i×%i the page keeps the window and no control covers another', async (width, height) => {
    const account = await harness.signUpViaApi({ name: 'Clara Reflow' });
    const page = await harness.newPage();
    await page.setViewportSize({ width, height });
    await expectNoOverlap(page, 'gate');
    await signIn(page, account.email, account.password);
    await expectSignedIn(page, account.user_id);
    await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor();

    for (const route of ['game', 'board', 'papers/42']) {
      await page.evaluate((r) => (location.hash = `#/${r}`), route);
      await page.locator('[data-focus-target]').first().waitFor();
      await expectPageArea(page, width, height);
      await expectNoOverlap(page, route);
    }

    await page.evaluate(() => (location.hash = '#/board'));
    await page.getByRole('button', { name: 'Navegar' }).click();
    const fold = page.getByRole('group', { name: 'Navegação e ajustes' });
    await fold.getByRole('navigation', { name: 'Corredores do tesseract' }).waitFor();
    await expectNoOverlap(page, 'board with the HUD unfolded');
    await fold.getByRole('button', { name: 'Você' }).click();
    await expect.poll(() => page.title()).toBe('Você: Sobre você (1 de 4): orvel');
    // The title changes as the place does; the fold closes in the render that follows.
    await expect.poll(() => fold.count()).toBe(0);
    await page.context().close();
  });
});
