import type { Page } from 'playwright-core';

/** How long the page may take to lay itself out again for the narrow window (the shell decides its compact layout in script). */
const RELAYOUT_MS = 5_000;

/**
 * Narrows the window to 360×600 and tells whether everything under `selector` fits its width
 * (nothing wider than its box unless that box scrolls or clips). The layout is given time to
 * follow the resize: a check made at once can see the wide layout still in place on a busy machine.
 */
export async function fitsNarrowWindow(page: Page, selector: string): Promise<boolean> {
  await page.setViewportSize({ width: 360, height: 600 });
  return page
    .waitForFunction(
      (sel) => {
        const root = document.querySelector(sel);
        return root !== null && [root, ...Array.from(root.querySelectorAll('*'))].every(
          (element) => element.scrollWidth <= element.clientWidth + 1 || getComputedStyle(element).overflowX !== 'visible' || element.clientWidth === 0,
        );
      },
      selector,
      { timeout: RELAYOUT_MS },
    )
    .then(() => true, () => false);
}
