import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { signIn } from './support/session-steps';
import { seriousViolations } from './support/accessibility';

// The board in Chromium against the real service: create (energy drops), drag with the pointer,
// move with the keyboard, label in the editor, move two cards in bulk.

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

async function openBoard(account: TestAccount): Promise<Page> {
  const page = await harness.newPage();
  await signIn(page, account.email, account.password);
  await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
  await page.evaluate(() => (location.hash = '#/board'));
  await page.getByRole('region', { name: 'Coluna To Do' }).waitFor({ timeout: 20_000 });
  return page;
}

const column = (page: Page, name: string) => page.getByRole('region', { name: `Coluna ${name}` });
const cardIn = (place: Locator, title: string) => place.locator('li.board-card', { has: place.page().getByRole('button', { name: title, exact: true }) });
const listOf = async (account: TestAccount, title: string) => {
  const board = (await harness.api('GET', '/board', { token: account.token })).body;
  return board.columns.flatMap((entry: { cards: any[] }) => entry.cards).find((card: { title: string }) => card.title === title);
};

describe('board in the browser', () => {
  it('creates, drags, moves by keyboard, labels and moves in bulk', async () => {
    const account = await harness.signUpViaApi({ name: 'Quadro' });
    for (const title of ['Alfa', 'Beta']) {
      await harness.api('POST', '/board/cards', { token: account.token, body: { title, difficulty: 1, list: 'To Do' } });
    }
    const page = await openBoard(account);
    await page.getByText('Energia 110/120 · esta semana 0 tarefas').waitFor();

    // Create: the cost shows against the energy, and the energy drops by it.
    const todo = column(page, 'To Do');
    await todo.getByRole('button', { name: /Card/ }).click();
    await todo.getByPlaceholder('Título da tarefa…').fill('Relatório');
    await todo.getByText('custo 8 / 110').waitFor();
    await todo.getByPlaceholder('Título da tarefa…').press('Enter');
    await page.getByText('Energia 102/120 · esta semana 0 tarefas').waitFor();
    await cardIn(todo, 'Relatório').waitFor();

    // Drag with the pointer, past the threshold, onto "Doing".
    const source = await cardIn(todo, 'Relatório').getByRole('button', { name: 'Relatório', exact: true }).boundingBox();
    const target = await column(page, 'Doing').boundingBox();
    await page.mouse.move(source!.x + 10, source!.y + 5);
    await page.mouse.down();
    await page.mouse.move(source!.x + 20, source!.y + 10, { steps: 3 });
    await page.locator('.board-ghost', { hasText: 'Relatório' }).waitFor();
    await page.mouse.move(target!.x + target!.width / 2, target!.y + 40, { steps: 8 });
    await page.mouse.up();
    await cardIn(column(page, 'Doing'), 'Relatório').waitFor();
    await page.getByRole('status').filter({ hasText: '“Relatório” movida para Doing.' }).waitFor();
    await expect.poll(async () => (await listOf(account, 'Relatório'))?.list).toBe('Doing');

    // Keyboard: the handle's arrow moves it on, and the focus follows the card.
    await page.getByRole('button', { name: 'Mover Relatório' }).focus();
    await page.keyboard.press('ArrowRight');
    await cardIn(column(page, 'Done'), 'Relatório').waitFor();
    await page.getByRole('status').filter({ hasText: '“Relatório” movida para Done.' }).waitFor();
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Mover Relatório');
    await expect.poll(async () => (await listOf(account, 'Relatório'))?.list).toBe('Done');

    // Label it in the editor; closing with a typed change asks before dropping it.
    await cardIn(column(page, 'Done'), 'Relatório').getByRole('button', { name: 'Relatório', exact: true }).click();
    const editor = page.getByRole('dialog', { name: 'Editar tarefa Relatório' });
    await editor.getByRole('combobox', { name: 'Buscar ou criar etiqueta' }).fill('Ação');
    await editor.getByRole('option', { name: 'Criar “Ação”' }).waitFor();
    await page.keyboard.press('Enter');
    await editor.getByRole('button', { name: 'Remover label Ação' }).waitFor();
    expect(await seriousViolations(page, '.ov-modal')).toEqual([]);
    await editor.getByRole('textbox', { name: 'Título' }).fill('Relatório final');
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Continuar editando' }).click();
    expect(await editor.getByRole('textbox', { name: 'Título' }).inputValue()).toBe('Relatório final');
    await editor.getByRole('button', { name: 'Salvar' }).click();
    await editor.waitFor({ state: 'detached' });
    const labelled = cardIn(column(page, 'Done'), 'Relatório final');
    await labelled.getByText('Ação', { exact: true }).waitFor();
    expect((await listOf(account, 'Relatório final')).labels.map((label: { name: string }) => label.name)).toEqual(['Ação']);

    // Bulk: select two cards and move them together.
    await page.getByRole('button', { name: 'Ações em massa' }).click();
    await cardIn(todo, 'Alfa').click();
    await cardIn(todo, 'Beta').click();
    const bar = page.getByRole('region', { name: 'Ações nas tarefas selecionadas' });
    await bar.getByText('2 tarefas').waitFor();
    await bar.getByRole('button', { name: 'Doing', exact: true }).click();
    await page.getByRole('status').filter({ hasText: '2 tarefa(s) atualizados.' }).waitFor();
    await cardIn(column(page, 'Doing'), 'Alfa').waitFor();
    await cardIn(column(page, 'Doing'), 'Beta').waitFor();
    expect((await listOf(account, 'Beta')).list).toBe('Doing');

    await page.getByRole('button', { name: 'Sair da seleção' }).click();
    expect(await seriousViolations(page, '.board')).toEqual([]);
    // At 360×600, with the keyboard alone: the handle opens the "Mover para" menu.
    await page.setViewportSize({ width: 360, height: 600 });
    await page.getByRole('button', { name: 'Mover Alfa' }).focus();
    await page.keyboard.press('Enter');
    await page.getByRole('button', { name: 'Mover para To Do' }).focus();
    await page.keyboard.press('Enter');
    await cardIn(todo, 'Alfa').waitFor();
    expect(await seriousViolations(page, '.board')).toEqual([]);
    await page.context().close();
  });
});

describe('one card edited in two windows', () => {
  const cardIdOf = async (account: TestAccount, title: string) => (await listOf(account, title)).id as string;
  const editorOf = async (page: Page, title: string) => {
    await page.getByRole('button', { name: title, exact: true }).click();
    const editor = page.getByRole('dialog', { name: `Editar tarefa ${title}` });
    await editor.waitFor();
    return editor;
  };
  const description = async (editor: Locator) => {
    const toggle = editor.getByRole('button', { name: 'Editar', exact: true });
    if (await toggle.isVisible()) await toggle.click();
    return editor.getByRole('textbox', { name: 'Descrição' });
  };
  /** The next board read of this window, which a live event from the other window starts. */
  const nextBoardRead = (page: Page) => page.waitForResponse((answer) => answer.request().method() === 'GET' && /\/board$/.test(new URL(answer.url()).pathname));

  it('keeps what the other window saved, lets the person settle the same field, and keeps the text of a card archived elsewhere', async () => {
    const account = await harness.signUpViaApi({ name: 'Duas Janelas' });
    for (const title of ['Relatório', 'Resumo', 'Rascunho']) {
      await harness.api('POST', '/board/cards', { token: account.token, body: { title, difficulty: 3, list: 'To Do' } });
      await harness.api('PATCH', `/board/cards/${await cardIdOf(account, title)}`, { token: account.token, body: { desc: 'versão 1' } });
    }
    const here = await openBoard(account);
    const there = await openBoard(account);

    // A different field: the title typed here and the description saved there both stay.
    let editor = await editorOf(here, 'Relatório');
    await editor.getByRole('textbox', { name: 'Título' }).fill('Relatório final');
    let elsewhere = await editorOf(there, 'Relatório');
    await (await description(elsewhere)).fill('versão 2, da outra janela');
    let reloaded = nextBoardRead(here);
    await elsewhere.getByRole('button', { name: 'Salvar' }).click();
    await elsewhere.waitFor({ state: 'detached' });
    await reloaded;
    await editor.getByRole('button', { name: 'Salvar' }).click();
    await editor.waitFor({ state: 'detached' });
    await expect.poll(async () => ((card) => [card?.title, card?.desc])(await listOf(account, 'Relatório final'))).toEqual(['Relatório final', 'versão 2, da outra janela']);

    // The same field: shown, and the person chooses; their text wins only when they say so.
    editor = await editorOf(here, 'Resumo');
    await (await description(editor)).fill('minha versão');
    elsewhere = await editorOf(there, 'Resumo');
    await (await description(elsewhere)).fill('versão deles');
    reloaded = nextBoardRead(here);
    await elsewhere.getByRole('button', { name: 'Salvar' }).click();
    await reloaded;
    const conflict = editor.getByRole('group', { name: 'A descrição' });
    await conflict.getByText('A descrição mudou em outro lugar enquanto você editava. Agora:').waitFor();
    await conflict.getByText('versão deles').waitFor();
    expect(await editor.getByRole('button', { name: 'Salvar' }).isDisabled()).toBe(true);
    expect(await seriousViolations(here, '.board-editor')).toEqual([]);
    await conflict.getByRole('button', { name: 'Manter o meu' }).click();
    expect(await (await description(editor)).inputValue()).toBe('minha versão');
    await editor.getByRole('button', { name: 'Salvar' }).click();
    await editor.waitFor({ state: 'detached' });
    await expect.poll(async () => (await listOf(account, 'Resumo'))?.desc).toBe('minha versão');

    // Archived elsewhere: the editor stays open with a notice and the typed text.
    editor = await editorOf(here, 'Rascunho');
    await editor.getByRole('textbox', { name: 'Título' }).fill('Rascunho com muito texto digitado');
    reloaded = nextBoardRead(here);
    await harness.api('DELETE', `/board/cards/${await cardIdOf(account, 'Rascunho')}`, { token: account.token });
    await reloaded;
    await editor.getByText(/^Esta tarefa foi arquivada ou excluída em outro lugar\./).waitFor();
    expect(await editor.getByRole('textbox', { name: 'Título' }).inputValue()).toBe('Rascunho com muito texto digitado');
    expect(await editor.getByRole('button', { name: 'Salvar' }).isDisabled()).toBe(true);
    expect(await seriousViolations(here, '.board-editor')).toEqual([]);
  });
});
