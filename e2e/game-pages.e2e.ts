import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { seriousViolations } from './support/accessibility';
import { fitsNarrowWindow } from './support/narrow-window';
import { signIn } from './support/session-steps';

// Routines with the quest planner, the journey and the wishes in Chromium against the real service.

const SPEECH = fileURLToPath(new URL('./support/speech-stand-in.js', import.meta.url));

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

/** At 360×600 the page fits its width: nothing sticks out sideways. */
async function openPage(account: TestAccount, route: string, heading: string): Promise<Page> {
  const context = await harness.newContext();
  await context.addInitScript({ path: SPEECH });
  const page = await harness.newPage({ context });
  await signIn(page, account.email, account.password);
  await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 30_000 });
  await page.evaluate((hash) => (location.hash = hash), `#/${route}`);
  await page.getByRole('heading', { level: 1, name: heading }).waitFor({ timeout: 30_000 });
  // One heading and one focus target: the shell's.
  await expect.poll(() => page.locator('h1').count()).toBe(1);
  expect(await page.locator('[data-focus-target]').count()).toBe(1);
  return page;
}

describe('game pages in the browser', () => {
  it('switches a daily lesson off, then plans a recurring quest from a dictated objective, refines, approves and pauses it', async () => {
    const account = await harness.signUpViaApi({ name: 'Rotina Rita' });
    const track = await harness.api('POST', `/study/tracks/${account.user_id}`, { token: account.token, body: { title: 'Álgebra' } });
    const page = await openPage(account, 'routines', 'Rotinas');

    // The daily lesson of a track is switched off and the service keeps it so.
    const lessonSwitch = page.getByRole('switch', { name: 'Lição do dia de Álgebra' });
    await lessonSwitch.click();
    await page.getByText('Nível 1 · sem lição nova enquanto pausada').waitFor();
    expect(await lessonSwitch.getAttribute('aria-checked')).toBe('false');
    const tracks = await harness.api('GET', `/study/tracks/${account.user_id}`, { token: account.token });
    expect(tracks.body.find((t: { id: string }) => t.id === track.body.id).status).toBe('PAUSED');
    await page.getByText('METAS RECORRENTES', { exact: true }).waitFor({ timeout: 30_000 });
    await page.getByText('Nenhuma meta active').waitFor();

    await page.locator('.routines').getByRole('button', { name: 'Nova', exact: true }).click();
    await page.evaluate(() => (window as any).__ORVEL_SPEECH__.next.push('Estudar Python diariamente'));
    const objective = page.getByRole('textbox', { name: 'Objetivo' });
    const form = page.locator('form.quest-planner');
    await form.getByRole('button', { name: 'Ditar mensagem' }).first().click();
    await form.getByRole('button', { name: 'Parar ditado' }).click();
    await expect.poll(() => objective.inputValue()).toBe('Estudar Python diariamente');
    await page.getByRole('button', { name: 'Gerar' }).click();
    await page.getByText('SUGESTÕES (3)').waitFor();
    const first = page.locator('.quest-suggestions article').first();
    const title = (await first.locator('.quest-card__title').textContent()) ?? '';

    await first.getByRole('button', { name: 'Dar feedback' }).click();
    const dialog = page.getByRole('dialog', { name: '[ REFINAR SUGESTÃO ]' });
    await dialog.getByRole('textbox', { name: 'Feedback' }).fill('duração muito longa');
    await dialog.getByRole('button', { name: 'Refinar' }).click();
    await dialog.waitFor({ state: 'detached' });
    const refined = page.locator('.quest-suggestions').getByRole('article', { name: title });
    await refined.getByRole('button', { name: /Estudar Python/ }).click();
    await refined.getByText('45 dias').waitFor();

    await refined.getByRole('button', { name: 'Aprovar e criar' }).click();
    await page.getByText('SUGESTÕES (2)').waitFor();
    const quest = page.locator('.quest-grid').getByRole('article', { name: title });
    await quest.getByText('0/45 dias · 0%').waitFor();
    expect(await seriousViolations(page, '.routines')).toEqual([]);

    await quest.getByRole('button', { name: 'Pausar' }).click();
    await quest.waitFor({ state: 'detached' });
    await page.getByRole('button', { name: 'PAUSADO' }).click();
    await page.locator('.quest-grid').getByRole('article', { name: title }).getByRole('button', { name: 'Retomar' }).waitFor();
    await page.getByText('1 recorrentes').waitFor();
    expect(await fitsNarrowWindow(page, '.routines')).toBe(true);
    const stored = await harness.api('GET', `/game/recurring/${account.user_id}`, { token: account.token });
    expect(stored.body.map((q: { title: string; status: string; progress_total: number }) => [q.title, q.status, q.progress_total])).toEqual([
      [title, 'PAUSED', 45],
    ]);
  });

  it('opens the routines on the active quests when the next step is an urgent one', async () => {
    const account = await harness.signUpViaApi({ name: 'Urgente Úrsula' });
    const page = await openPage(account, 'routines/ativas', 'Rotinas');
    await expect.poll(() => page.getByRole('tab', { name: /^Ativas/ }).getAttribute('aria-selected'), { timeout: 20_000 }).toBe('true');
  });

  it('shows the journey feed with a completed card folded with its points', async () => {
    const account = await harness.signUpViaApi({ name: 'Jornada Joana' });
    const created = await harness.api('POST', '/board/cards', { token: account.token, body: { title: 'Relatório', difficulty: 3, list: 'To Do' } });
    await harness.api('POST', `/board/cards/${created.body.card.id}/move`, { token: account.token, body: { list: 'Done' } });
    const page = await openPage(account, 'journey', 'Jornada');
    const line = page.getByRole('listitem').filter({ hasText: 'Tarefa concluída: “Relatório”' });
    await line.getByText('+30').waitFor({ timeout: 30_000 });
    // The points are not listed a second time on a line of their own.
    expect(await page.locator('.journey-item__text', { hasText: /^Relatório$/ }).count()).toBe(0);
    await page.getByText('Hoje está garantido: 1 tarefa concluída.').waitFor();

    await page.getByRole('radio', { name: 'Estudo' }).click();
    await page.getByText('Nada registrado nesta área nos últimos 14 dias.').waitFor();
    expect(await seriousViolations(page, '.journey')).toEqual([]);
    expect(await fitsNarrowWindow(page, '.journey')).toBe(true);
  });

  it('says how to allow a refused microphone and asks for it again', async () => {
    const account = await harness.signUpViaApi({ name: 'Microfone Mara' });
    const page = await openPage(account, 'wishes', 'Objetivos');
    const field = page.getByRole('textbox', { name: 'Desejo' });
    await field.waitFor({ timeout: 30_000 });
    await page.evaluate(() => (window as any).__ORVEL_SPEECH__.next.push({ error: 'not-allowed' }));
    await page.locator('.wishes-form').getByRole('button', { name: 'Ditar mensagem' }).click();
    const alert = page.locator('.wishes-form').getByRole('alert').filter({ hasText: 'Permita o microfone nas configurações para usar o ditado.' });
    await alert.waitFor();
    expect(await seriousViolations(page, '.wishes')).toEqual([]);
    await alert.getByRole('button', { name: 'Perguntar de novo' }).click();
    // The host forgets the refusal and the field tries again, which brings the host's question back.
    await expect.poll(() => harness.hostRecords(page.context()).filter((record) => record.command === 'reset_media_access').map((record) => record.ok)).toEqual([true]);
  });

  it('turns a wish into a plan and shows its linked quests', async () => {
    const account = await harness.signUpViaApi({ name: 'Desejo Davi' });
    const page = await openPage(account, 'wishes', 'Objetivos');
    await page.getByText('Nenhum desejo registrado.').waitFor({ timeout: 30_000 });
    await page.getByRole('textbox', { name: 'Desejo' }).fill('Aprender japonês');
    await page.getByRole('button', { name: 'Criar plano' }).click();
    const card = page.getByRole('article', { name: 'Aprender japonês' });
    await card.getByText(/^Plano de 30 dias para "Aprender japonês"/).waitFor({ timeout: 30_000 });
    await card.getByText('0% · janela 30d').waitFor();
    expect(await card.getByRole('listitem').count()).toBe(2);
    expect(await page.getByRole('textbox', { name: 'Desejo' }).inputValue()).toBe('');
    expect(await seriousViolations(page, '.wishes')).toEqual([]);

    await card.getByRole('button', { name: 'Pausar' }).click();
    await card.getByText('PAUSADO').waitFor();
    await card.getByRole('button', { name: 'Retomar' }).waitFor();
    expect(await fitsNarrowWindow(page, '.wishes')).toBe(true);
  });
});
