import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { seriousViolations } from './support/accessibility';
import { signIn } from './support/session-steps';

// Notes in Chromium against the local service: write one, find it, pin it, delete it.

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

async function openNotes(account: TestAccount, size?: { width: number; height: number }): Promise<Page> {
  const page = await harness.newPage();
  if (size) await page.setViewportSize(size);
  await signIn(page, account.email, account.password);
  await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
  await page.evaluate(() => (location.hash = '#/notes'));
  await page.getByRole('searchbox', { name: 'Pesquisar notas' }).waitFor({ timeout: 15_000 });
  return page;
}

const cards = (page: Page) => page.locator('.notes-flow').getByRole('article');
const titles = async (account: TestAccount) =>
  (await harness.api('GET', '/notes', { token: account.token })).body.map((note: { title: string; pinned: boolean }) => [note.title, note.pinned]);

describe('notes in the browser', () => {
  it('writes, finds, pins and deletes a note, and passes the accessibility check', async () => {
    const account = await harness.signUpViaApi();
    await harness.api('POST', '/notes', { token: account.token, body: { title: 'Lista de leitura', content: 'Livros do semestre', tags: ['livros'], category: 'referencia', pinned: false } });
    const page = await openNotes(account);
    await page.getByRole('article', { name: 'Lista de leitura' }).waitFor();
    expect(await seriousViolations(page, '.notes-page')).toEqual([]);

    await page.getByRole('button', { name: 'Nova nota' }).click();
    await page.getByRole('textbox', { name: 'Título' }).fill('Plano da semana');
    await page.getByRole('textbox', { name: 'Conteúdo da nota' }).fill('Terminar o capítulo 5\nRevisar autovetores');
    await page.getByRole('textbox', { name: 'Tags (separadas por vírgula)' }).fill(' estudo, ,algebra ,');
    // A press outside the composer saves it.
    await page.getByRole('group', { name: 'Categorias' }).click({ position: { x: 1, y: 1 } });
    await page.getByRole('article', { name: 'Plano da semana' }).waitFor();
    await page.getByRole('button', { name: '#algebra 1', exact: true }).waitFor();

    await page.locator('body').click({ position: { x: 2, y: 2 } }).catch(() => undefined);
    await page.keyboard.press('/');
    await page.keyboard.type('capítulo');
    await expect.poll(() => cards(page).count()).toBe(1);
    await page.getByRole('article', { name: 'Plano da semana' }).waitFor();

    const card = page.getByRole('article', { name: 'Plano da semana' });
    await card.hover();
    await card.getByRole('button', { name: 'Fixar' }).click();
    await card.getByRole('button', { name: 'Desafixar' }).waitFor();
    await expect.poll(() => titles(account)).toContainEqual(['Plano da semana', true]);

    await page.getByRole('button', { name: 'Limpar busca' }).click();
    await expect.poll(() => cards(page).count()).toBe(2);
    expect(await cards(page).first().getAttribute('aria-label')).toBe('Plano da semana');

    await page.getByRole('article', { name: 'Plano da semana' }).getByRole('button', { name: /Terminar/ }).click();
    const editor = page.getByRole('dialog', { name: 'Editar nota' });
    await editor.getByRole('textbox', { name: 'Título' }).fill('Plano revisado');
    expect(await seriousViolations(page, '.ov-modal')).toEqual([]);
    await page.keyboard.press('Escape');
    await page.getByRole('article', { name: 'Plano revisado' }).waitFor();

    const revised = page.getByRole('article', { name: 'Plano revisado' });
    await revised.hover();
    await revised.getByRole('button', { name: 'Excluir' }).click();
    await page.getByRole('dialog', { name: 'Excluir esta nota?' }).getByRole('button', { name: 'Excluir' }).click();
    await revised.waitFor({ state: 'detached' });
    expect(await titles(account)).toEqual([['Lista de leitura', false]]);
  });

  it('works at 360×600 with the keyboard alone', async () => {
    const account = await harness.signUpViaApi();
    const page = await openNotes(account, { width: 360, height: 600 });
    await page.getByText('Nenhum registro nas anotações.').waitFor();
    await page.getByRole('button', { name: 'Nova nota' }).focus();
    await page.keyboard.press('Enter');
    await page.keyboard.type('Nota pelo teclado');
    await page.keyboard.press('Escape');
    await page.getByRole('article', { name: 'Nota pelo teclado' }).waitFor();
    expect(await seriousViolations(page, '.notes-page')).toEqual([]);
  });
});
