import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { seriousViolations } from './support/accessibility';
import { signIn } from './support/session-steps';

// The progress page in Chromium over a month of seeded activity: every chart is drawn from it.

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

async function seededAccount(admin: boolean): Promise<TestAccount> {
  const account = await harness.signUpViaApi();
  const seeded = await harness.api('POST', '/test-controls/seed-activity', { token: account.token, body: { days: 30, admin } });
  expect(seeded.status).toBe(204);
  return account;
}

async function openAnalytics(account: TestAccount): Promise<Page> {
  const page = await harness.newPage();
  await signIn(page, account.email, account.password);
  await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
  await page.evaluate(() => (location.hash = '#/analytics'));
  await page.getByText('Total Notas').waitFor({ timeout: 20_000 });
  return page;
}

const CHARTS = ['quest-types', 'quest-timeline', 'point-sources', 'sprint-velocity', 'note-categories', 'note-activity', 'top-tags'];

describe('analytics in the browser', () => {
  it('draws every chart from a seeded month, with the downloads for an administrator', async () => {
    const page = await openAnalytics(await seededAccount(true));
    for (const chart of CHARTS) {
      await page.locator(`[data-chart="${chart}"] [data-chart-ready]`).first().waitFor({ timeout: 20_000 });
    }
    expect(await page.locator('.analytics-chart canvas').count()).toBeGreaterThanOrEqual(4);
    await page.locator('[data-chart="points"] .points-history__bar').first().waitFor();
    await page.getByText('Sobrecarregado: 84% da capacidade').waitFor();
    await page.getByText('WIP alto: 21 pts em Doing. Considere finalizar tarefas antes de pegar novas.').waitFor();
    await page.getByText('Organizar a bibliografia').waitFor();

    await page.getByRole('heading', { name: 'Apps para computador' }).waitFor();
    await page.getByRole('columnheader', { name: 'Plataforma' }).waitFor();
    await page.getByRole('combobox', { name: 'Período dos downloads' }).selectOption('7');
    await page.getByText(/Leitura às/).waitFor();
    expect(await seriousViolations(page, '.analytics-page')).toEqual([]);
  });

  it('leaves the downloads out for other accounts and shows the rest unchanged', async () => {
    const page = await openAnalytics(await seededAccount(false));
    await page.locator('[data-chart="sprint-velocity"] [data-chart-ready]').waitFor({ timeout: 20_000 });
    expect(await page.getByText('Apps para computador').count()).toBe(0);
    await page.setViewportSize({ width: 360, height: 600 });
    expect(await seriousViolations(page, '.analytics-page')).toEqual([]);
  });
});
