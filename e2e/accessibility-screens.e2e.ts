import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { NO_VIOLATIONS, seriousViolationsInEveryTheme } from './support/accessibility';
import { expectSignedIn, signIn } from './support/session-steps';

// Every screen that exists, in every theme: no serious or critical axe violation.

// The shelves a plain account can open, and one room; the console needs an administrator.
const SHELF_ROUTES = [
  'architect', 'study', 'study/revisao', 'board', 'projects', 'wishes', 'routines',
  'notes', 'papers', 'papers/42', 'memories', 'journey', 'analytics', 'integrations',
];

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

async function expectAccessible(page: Page, screen: string, include?: string) {
  expect.soft({ screen, ...(await seriousViolationsInEveryTheme(page, include)) }).toEqual({ screen, ...NO_VIOLATIONS });
}

async function addCard(account: TestAccount, title: string) {
  const answer = await harness.api('POST', '/board/cards', { token: account.token, body: { title, difficulty: 3, list: 'To Do' } });
  expect(answer.status).toBe(201);
  return answer.body.card.id as string;
}

async function signedIn(account: TestAccount): Promise<Page> {
  const page = await harness.newPage();
  await signIn(page, account.email, account.password);
  await expectSignedIn(page, account.user_id);
  await page.locator('[data-hud]').waitFor();
  return page;
}

/** Goes to a shelf by its address and waits until its page has loaded. */
const goTo = async (page: Page, route: string) => {
  await page.evaluate((r) => (location.hash = `#/${r}`), route);
  await expect.poll(() => page.title(), { timeout: 10_000 }).not.toBe('Núcleo: orvel');
  await expect.poll(() => page.locator('main').textContent(), { timeout: 10_000 }).not.toContain('Montando a estante');
};

describe('accessibility of every screen in every theme', () => {
  it('the gate, the Núcleo and every shelf', { timeout: 600_000 }, async () => {
    const account = await harness.signUpViaApi({ name: 'Ana' });
    await addCard(account, 'Escrever o resumo');
    const gate = await harness.newPage();
    await gate.getByRole('heading', { name: 'Entre no tesseract' }).waitFor();
    await expectAccessible(gate, 'gate');
    await gate.context().close();

    const page = await signedIn(account);
    await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor();
    await expectAccessible(page, 'Núcleo');
    for (const route of SHELF_ROUTES) {
      await goTo(page, route);
      await expectAccessible(page, route);
    }
    await page.context().close();
  });

  it('the account menu, the drawer, the hunt dialogs, an alert and the focus strip', { timeout: 300_000 }, async () => {
    const account = await harness.signUpViaApi({ name: 'Bia' });
    const cardId = await addCard(account, 'Ler o capítulo');
    const page = await signedIn(account);

    await page.getByRole('button', { name: 'Sua conta' }).click();
    await expectAccessible(page, 'account menu');
    await page.keyboard.press('Escape');

    await goTo(page, 'board');
    await page.getByRole('button', { name: 'Mostrar a conversa' }).click();
    await page.locator('.ov-assistant-drawer[data-open="true"]').waitFor();
    await expectAccessible(page, 'assistant drawer');
    await page.getByRole('button', { name: 'Fechar a conversa' }).click();

    await page.keyboard.press('0');
    await page.getByRole('button', { name: 'Sessão de foco', exact: true }).click();
    const picker = page.getByRole('dialog', { name: 'Iniciar sessão de foco' });
    await picker.getByText('1 tarefas: escolha uma para começar').waitFor();
    await expectAccessible(page, 'hunt picker: cards');
    await picker.getByRole('button', { name: /Ler o capítulo/ }).click();
    await expectAccessible(page, 'hunt picker: start');

    expect((await harness.api('DELETE', `/board/cards/${cardId}`, { token: account.token })).status).toBe(204);
    await picker.getByRole('button', { name: /Só o cronômetro/ }).click();
    await page.getByRole('alertdialog').waitFor();
    await expectAccessible(page, 'alert');
    await page.getByRole('button', { name: 'OK' }).click();
    await page.keyboard.press('Escape');
    await picker.waitFor({ state: 'detached' });

    await addCard(account, 'Outra leitura');
    await page.getByRole('button', { name: 'Sessão de foco', exact: true }).click();
    await picker.getByRole('button', { name: /Outra leitura/ }).click();
    await picker.getByRole('button', { name: /Só o cronômetro/ }).click();
    await page.locator('.hunt-pill').click();
    await page.getByRole('dialog', { name: 'Sessão de foco' }).waitFor();
    await expectAccessible(page, 'hunt panel');

    const strip = await harness.newPage({ context: page.context(), window: 'focus' });
    await strip.getByText('Outra leitura').waitFor();
    await expectAccessible(strip, 'focus strip');
    await strip.evaluate(() => localStorage.removeItem('cacada_ativa_v1'));
    await strip.getByText('Sem sessão de foco em curso').waitFor();
    await expectAccessible(strip, 'empty focus strip');
    await page.context().close();
  });
});
