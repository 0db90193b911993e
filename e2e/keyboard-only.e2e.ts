import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness } from './support/harness';
import { expectSignedIn, expectSignedOut } from './support/session-steps';

// A whole visit without a mouse: sign in, move between corridors, open and close the drawer, run and seal
// a hunt, sign out, checking after each step where the focus is.

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

type Focus = { tag: string; name: string; heading: boolean; dialog: string | null; field: string | null };

const focused = (page: Page): Promise<Focus> =>
  page.evaluate(() => {
    const element = document.activeElement as HTMLElement | null;
    const label = element?.id ? document.querySelector(`label[for="${element.id}"]`)?.textContent : null;
    return {
      tag: element?.tagName.toLowerCase() ?? 'none',
      name: (element?.getAttribute('aria-label') || element?.textContent || '').trim(),
      heading: !!element?.matches('[data-focus-target]'),
      dialog: element?.closest('[role="dialog"], [role="alertdialog"]')?.getAttribute('aria-label') ?? null,
      field: label ?? null,
    };
  });

/** Presses Tab until the focused control's name matches, as a keyboard user reading along would. */
async function tabTo(page: Page, name: RegExp, { backwards = false } = {}): Promise<Focus> {
  for (let presses = 0; presses < 80; presses++) {
    await page.keyboard.press(backwards ? 'Shift+Tab' : 'Tab');
    const now = await focused(page);
    if (name.test(now.name)) return now;
  }
  throw new Error(`Tab never reached ${name}`);
}

const expectHeadingFocused = (page: Page, name: RegExp) =>
  expect.poll(async () => {
    const now = await focused(page);
    return now.heading && name.test(now.name);
  }, { timeout: 10_000 }).toBe(true);

describe('keyboard only', () => {
  it('signs in, moves, runs and seals a hunt and signs out with focus always somewhere meaningful', async () => {
    const account = await harness.signUpViaApi({ name: 'Teclado' });
    const card = await harness.api('POST', '/board/cards', { token: account.token, body: { title: 'Ler o capítulo', difficulty: 3, list: 'To Do' } });
    expect(card.status).toBe(201);
    const page = await harness.newPage();

    // The gate opens at its e-mail field.
    await expect.poll(async () => (await focused(page)).field, { timeout: 15_000 }).toBe('Email');
    await page.keyboard.type(account.email);
    await page.keyboard.press('Tab');
    expect((await focused(page)).field).toBe('Senha');
    await page.keyboard.type(account.password);
    await page.keyboard.press('Enter');
    await expectSignedIn(page, account.user_id);
    await expectHeadingFocused(page, /^(Bom dia|Boa tarde|Boa noite)/);

    // The document opens with the way to the page, and the page's controls come before the HUD's.
    await page.locator('[data-hud]').waitFor();
    const order = await page.evaluate(() => {
      const all = [...document.querySelectorAll<HTMLElement>('a[href], button:not([disabled])')].filter((e) => !e.closest('[inert]'));
      return { first: all[0]?.textContent, pageBeforeHud: all.findIndex((e) => e.closest('main')) < all.findIndex((e) => e.closest('[data-hud]')) };
    });
    expect(order).toEqual({ first: 'Pular para o conteúdo', pageBeforeHud: true });
    await page.locator('.ov-skip').focus();
    await page.keyboard.press('Enter');
    await expectHeadingFocused(page, /^(Bom dia|Boa tarde|Boa noite)/);
    await page.keyboard.press('ArrowRight');
    await expectHeadingFocused(page, /^Quadro$/);
    await page.keyboard.press('PageDown');
    await expectHeadingFocused(page, /^Projetos$/);
    await page.keyboard.press('Escape');
    await expectHeadingFocused(page, /^(Bom dia|Boa tarde|Boa noite)/);
    await page.keyboard.press('6');
    await expectHeadingFocused(page, /^Sobre você$/);

    // The drawer takes the focus to its message box and gives it back to its toggle.
    await page.keyboard.press('3');
    await expectHeadingFocused(page, /^Quadro$/);
    await tabTo(page, /^Mostrar a conversa$/);
    await page.keyboard.press('Enter');
    await expect.poll(async () => (await focused(page)).tag).toBe('textarea');
    await page.keyboard.press('Escape'); // leaves the empty field
    await page.keyboard.press('Escape'); // closes the drawer
    await expect.poll(async () => (await focused(page)).name).toBe('Mostrar a conversa');
    await expect.poll(() => page.locator('.ov-assistant-drawer').getAttribute('data-open')).toBe('false');

    // Choose a card in the picker; Tab stays in the picker while it is open.
    await page.keyboard.press('0');
    await expectHeadingFocused(page, /^(Bom dia|Boa tarde|Boa noite)/);
    await tabTo(page, /^Sessão de foco$/);
    await page.keyboard.press('Enter');
    await expect.poll(async () => (await focused(page)).dialog).toBe('Iniciar sessão de foco');
    const inPicker = await tabTo(page, /Ler o capítulo/);
    expect(inPicker.dialog).toBe('Iniciar sessão de foco');
    await page.keyboard.press('Enter');
    await expect.poll(async () => (await focused(page)).name).toBe('Ler o capítulo');
    for (let i = 0; i < 12; i++) {
      await page.keyboard.press('Tab');
      expect((await focused(page)).dialog).toBe('Iniciar sessão de foco');
    }
    await tabTo(page, /Só o cronômetro/);
    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: 'Iniciar sessão de foco' }).waitFor({ state: 'detached' });
    await expectHeadingFocused(page, /^(Bom dia|Boa tarde|Boa noite)/);

    // Open the running hunt from the top bar and seal it.
    await tabTo(page, /^FOCO/);
    await page.keyboard.press('Enter');
    await expect.poll(async () => (await focused(page)).dialog).toBe('Sessão de foco');
    await tabTo(page, /^Registrar tempo$/);
    await page.keyboard.press('Enter');
    await page.getByText('Concluir a tarefa também (mover para Done)?', { exact: false }).waitFor();
    await tabTo(page, /^Concluir tarefa$/);
    await page.keyboard.press('Enter');
    await page.getByText('Sessão de foco encerrada.', { exact: true }).waitFor();
    await expectHeadingFocused(page, /^(Bom dia|Boa tarde|Boa noite)/);

    // Sign out from the account disclosure; the gate takes the focus at its e-mail field.
    await tabTo(page, /^Sua conta$/);
    await page.keyboard.press('Enter');
    await tabTo(page, /^Sair do tesseract$/);
    await page.keyboard.press('Enter');
    await expectSignedOut(page);
    await expect.poll(async () => (await focused(page)).field, { timeout: 10_000 }).toBe('Email');
    await page.context().close();
  });
});
