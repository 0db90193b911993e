// Runs a benchmark page in headless Chromium: builds the page with Vite, serves it under the app's
// content policy, opens it and calls the measuring function it put on `window`.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { buildPage, servePage } from '../../e2e/fixtures/study-text/fixture-site';

/** Builds `pageDir` (a folder URL), opens it and answers what `window[entry]()` resolved to. */
export async function measurePage<T>(pageDir: URL, entry: string, viewport?: { width: number; height: number }): Promise<T> {
  const outDir = await mkdtemp(join(tmpdir(), 'page-bench-'));
  try {
    await buildPage(fileURLToPath(pageDir), outDir);
    const site = await servePage(outDir);
    // Debian's Chromium, never a downloaded one.
    const browser = await chromium.launch({
      executablePath: '/usr/bin/chromium',
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
    try {
      const page = await browser.newPage(viewport ? { viewport } : {});
      await page.goto(`${site.origin}/`);
      await page.waitForFunction((name) => name in window, entry);
      return (await page.evaluate((name) => (window as unknown as Record<string, () => Promise<unknown>>)[name](), entry)) as T;
    } finally {
      await browser.close();
      await site.close();
    }
  } finally {
    await rm(outDir, { recursive: true, force: true });
  }
}
