import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { signIn } from './support/session-steps';
import { seriousViolations } from './support/accessibility';

// Text boxes stop at the service's limit in Chromium: a huge paste is cut at the limit, the counter
// shows it, and what is saved is what the service accepts.

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

async function openAt(account: TestAccount, hash: string): Promise<Page> {
  const page = await harness.newPage();
  await signIn(page, account.email, account.password);
  await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
  await page.evaluate((to) => (location.hash = to), hash);
  return page;
}

describe('field limits in the browser', () => {
  it('cuts a 100,000-character description and a 10,000-character track title at their limits', async () => {
    const account = await harness.signUpViaApi({ name: 'Limites' });
    const card = (await harness.api('POST', '/board/cards', { token: account.token, body: { title: 'Longa', difficulty: 1, list: 'To Do' } })).body.card;
    const page = await openAt(account, '#/board');
    await page.getByRole('button', { name: 'Longa', exact: true }).click();
    const editor = page.getByRole('dialog', { name: 'Editar tarefa Longa' });
    const description = editor.getByRole('textbox', { name: 'Descrição' });
    await description.focus();
    await page.keyboard.insertText('a'.repeat(100_000));
    expect(await description.inputValue()).toHaveLength(16_384);
    await editor.getByText('16.384 / 16.384').waitFor();
    expect(await seriousViolations(page, '.ov-modal')).toEqual([]);
    await editor.getByRole('button', { name: 'Salvar' }).click();
    await expect
      .poll(async () => (await harness.api('GET', '/board', { token: account.token })).body.columns[0].cards.find((entry: { id: string }) => entry.id === card.id)?.desc?.length)
      .toBe(16_384);

    await page.evaluate(() => (location.hash = '#/study'));
    await page.getByRole('button', { name: '+ Nova trilha' }).click();
    const form = page.getByRole('form', { name: 'Nova trilha' });
    const title = form.getByRole('textbox', { name: 'Título' });
    await title.focus();
    await page.keyboard.insertText('t'.repeat(10_000));
    expect(await title.inputValue()).toHaveLength(200);
    await form.getByText('200 / 200').waitFor();
    await form.getByRole('button', { name: 'Criar' }).click();
    await expect.poll(async () => (await harness.api('GET', `/study/tracks/${account.user_id}`, { token: account.token })).body[0]?.title).toBe('t'.repeat(200));
    await page.close();
  });
});
