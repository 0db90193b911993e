import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { signIn } from './support/session-steps';

// What a person typed and did not send survives the page going away without warning,
// as it does when the program is killed: the same browser profile opens again and the text is there.

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

const home = (page: Page) => page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });

async function openNotes(context: BrowserContext, account?: TestAccount): Promise<Page> {
  const page = await harness.newPage({ context });
  if (account) await signIn(page, account.email, account.password);
  await home(page);
  await page.evaluate(() => (location.hash = '#/notes'));
  await page.getByRole('searchbox', { name: 'Pesquisar notas' }).waitFor({ timeout: 15_000 });
  return page;
}

/** Gone at once: no unload handlers, no chance to save anything. */
const crash = (page: Page) => page.close({ runBeforeUnload: false });

describe('drafts in the browser', () => {
  it('brings back the note being written and the unsent command after the page dies, and forgets them once sent', async () => {
    const account = await harness.signUpViaApi();
    const context = await harness.newContext();
    let page = await openNotes(context, account);

    await page.getByRole('button', { name: 'Nova nota' }).click();
    await page.getByRole('textbox', { name: 'Título' }).pressSequentially('Ideia de projeto');
    await page.getByRole('textbox', { name: 'Conteúdo da nota' }).pressSequentially('Um leitor de artigos');
    await page.getByRole('textbox', { name: 'Fale com o assistente' }).pressSequentially('resuma minha semana');
    await crash(page);

    page = await openNotes(context);
    expect(await page.getByRole('textbox', { name: 'Título' }).inputValue()).toBe('Ideia de projeto');
    expect(await page.getByRole('textbox', { name: 'Conteúdo da nota' }).inputValue()).toBe('Um leitor de artigos');
    const bar = page.getByRole('textbox', { name: 'Fale com o assistente' });
    expect(await bar.inputValue()).toBe('resuma minha semana');

    // Saved and sent: nothing comes back the next time.
    await page.getByRole('group', { name: 'Nova nota' }).getByRole('button', { name: 'Salvar' }).click();
    await page.getByRole('article', { name: 'Ideia de projeto' }).waitFor();
    await bar.press('Enter');
    await page.getByLabel('Conversa com o assistente').waitFor({ timeout: 15_000 });
    await expect.poll(() => bar.inputValue()).toBe('');
    await crash(page);

    page = await openNotes(context);
    expect(await page.getByRole('textbox', { name: 'Fale com o assistente' }).inputValue()).toBe('');
    expect(await page.getByRole('group', { name: 'Nova nota' }).count()).toBe(0);
    expect(await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('qz:draft-v1:')))).toEqual([]);
  });

  it('keeps the edit of a note that was never saved until it is saved', async () => {
    const account = await harness.signUpViaApi();
    await harness.api('POST', '/notes', { token: account.token, body: { title: 'Reunião', content: 'Pauta', tags: [], category: 'reuniao', pinned: false } });
    const context = await harness.newContext();
    let page = await openNotes(context, account);
    await page.getByRole('article', { name: 'Reunião' }).click();
    const content = page.getByRole('dialog', { name: 'Editar nota' }).getByRole('textbox', { name: 'Conteúdo da nota' });
    await content.press('End');
    await content.pressSequentially(' e decisões');
    await crash(page);

    page = await openNotes(context);
    await page.getByRole('article', { name: 'Reunião' }).click();
    const editor = page.getByRole('dialog', { name: 'Editar nota' });
    await editor.getByText('Rascunho não salvo recuperado desta nota.').waitFor();
    expect(await editor.getByRole('textbox', { name: 'Conteúdo da nota' }).inputValue()).toBe('Pauta e decisões');
    await editor.getByRole('button', { name: 'Salvar', exact: true }).click();
    await editor.waitFor({ state: 'detached' });
    const notes = (await harness.api('GET', '/notes', { token: account.token })).body;
    expect(notes[0].content).toBe('Pauta e decisões');
    expect(await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('qz:draft-v1:')))).toEqual([]);
  });
});
