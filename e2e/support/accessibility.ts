import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import type { Page } from 'playwright-core';

const require = createRequire(import.meta.url);
const AXE_SOURCE = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

export type AxeViolation = { id: string; impact: string | null; help: string; targets: string[]; measured?: string[] };

/** The interface's themes, in picker order. */
export const THEME_IDS = ['noturno', 'sistema', 'calmo', 'contraste'] as const;
export type ThemeId = (typeof THEME_IDS)[number];

/**
 * Runs axe-core (WCAG 2.0–2.2 A and AA rules) on what the page shows now and returns the serious and
 * critical violations, so a test can name the screen it checked: `expect(await seriousViolations(page)).toEqual([])`.
 * `include` narrows the check to one part of the page (a dialog, a drawer).
 */
export async function seriousViolations(page: Page, include?: string): Promise<AxeViolation[]> {
  const first = await runAxe(page, include);
  if (first.length === 0) return first;
  // A check made while something still moves can read the colour behind the element rather than its
  // own (axe samples the points under the text): a fault counts when a second check, once the layout
  // has settled, finds it again.
  await settleLayout(page);
  const again = new Set((await runAxe(page, include)).map(violationKey));
  return first.filter((violation) => again.has(violationKey(violation)));
}

function violationKey(violation: AxeViolation): string {
  return `${violation.id} ${violation.targets.join(',')}`;
}

async function runAxe(page: Page, include?: string): Promise<AxeViolation[]> {
  const loaded = await page.evaluate(() => typeof (window as { axe?: unknown }).axe === 'object');
  // Evaluated through the automation channel, which the page's security policy does not govern.
  if (!loaded) await page.evaluate(AXE_SOURCE);
  const violations = await page.evaluate(async (scope) => {
    const axe = (window as unknown as { axe: any }).axe;
    const result = await axe.run(scope ? { include: [scope] } : document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
      resultTypes: ['violations'],
    });
    return result.violations.map((v: any) => ({
      id: v.id,
      impact: v.impact,
      help: v.help,
      targets: v.nodes.map((n: any) => String(n.target.join(' '))).slice(0, 5),
      // What a contrast check measured, so a failure shows the colours it saw.
      measured: v.nodes
        .flatMap((n: any) => n.any.map((check: any) => check.data))
        .filter((data: any) => data && data.contrastRatio !== undefined)
        .map((data: any) => `${data.fgColor} on ${data.bgColor}: ${data.contrastRatio}`)
        .slice(0, 5),
    }));
  }, include ?? null);
  return violations
    .filter((v: AxeViolation) => v.impact === 'serious' || v.impact === 'critical')
    .map(({ measured, ...violation }: AxeViolation & { measured: string[] }) =>
      measured.length > 0 ? { ...violation, measured } : violation,
    );
}

/** Two frames and the end of any running transition, so the next check sees a settled page. */
async function settleLayout(page: Page): Promise<void> {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await settleAnimations(page);
}

/** Shows the page in a theme the way the theme pickers apply it, without storing the choice. */
export async function showTheme(page: Page, theme: ThemeId): Promise<void> {
  await page.evaluate((id) => {
    document.documentElement.dataset.theme = id;
    document.documentElement.style.colorScheme = id === 'calmo' ? 'light' : 'dark';
  }, theme);
  await settleAnimations(page);
}

/** Waits for running transitions and finite animations, so colours are measured where they end. */
export async function settleAnimations(page: Page): Promise<void> {
  await page.evaluate(async () => {
    const finite = document.getAnimations().filter((a) => a.effect?.getComputedTiming().endTime !== Infinity);
    await Promise.race([Promise.all(finite.map((a) => a.finished.catch(() => undefined))), new Promise((r) => setTimeout(r, 3000))]);
  });
}

/**
 * `seriousViolations` in every theme, keyed by theme, so one assertion covers them all:
 * `expect(await seriousViolationsInEveryTheme(page)).toEqual(NO_VIOLATIONS)`. The page returns to
 * the theme it had.
 */
export async function seriousViolationsInEveryTheme(page: Page, include?: string): Promise<Record<ThemeId, AxeViolation[]>> {
  const original = await page.evaluate(() => document.documentElement.dataset.theme ?? 'noturno');
  await settleAnimations(page);
  const found = {} as Record<ThemeId, AxeViolation[]>;
  try {
    for (const theme of THEME_IDS) {
      await showTheme(page, theme);
      found[theme] = await seriousViolations(page, include);
    }
  } finally {
    await showTheme(page, (THEME_IDS as readonly string[]).includes(original) ? (original as ThemeId) : 'noturno');
  }
  return found;
}

/** What `seriousViolationsInEveryTheme` returns for a screen that passes. */
export const NO_VIOLATIONS: Readonly<Record<ThemeId, AxeViolation[]>> = Object.fromEntries(THEME_IDS.map((t) => [t, []])) as any;
