import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { signIn } from './support/session-steps';

// The road of one hunt in Chromium, with the test bridge standing in for the host: the picker,
// the record, the host calls, the focus strip in a second window, and the seal and abort flows.

const RECORD_KEY = 'cacada_ativa_v1';

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

async function addCard(account: TestAccount, title: string, list: string, difficulty = 3): Promise<string> {
  const answer = await harness.api('POST', '/board/cards', { token: account.token, body: { title, difficulty, list } });
  expect(answer.status).toBe(201);
  return answer.body.card.id;
}

async function cardOnBoard(account: TestAccount, id: string) {
  const board = await harness.api('GET', '/board', { token: account.token });
  return board.body.columns.flatMap((column: { cards: any[] }) => column.cards).find((card: { id: string }) => card.id === id);
}

/** Signs a fresh account in and waits for the Núcleo; notifications allowed unless told otherwise. */
async function openNucleo(account: TestAccount, { notifications = true } = {}): Promise<Page> {
  const page = await harness.newPage();
  if (notifications) {
    // The stand-in host forgets the permission on reload; the real one keeps it.
    const grant = () => ((window as any).__ORVEL_TEST__.notificationPermission = 'granted');
    await page.evaluate(grant);
    await page.addInitScript(grant);
  }
  await signIn(page, account.email, account.password);
  await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
  return page;
}

/** Whether the hunt notice lies over the command bar (its send button sits at the bar's right end). */
async function noticeCoversCommandBar(page: Page): Promise<boolean> {
  const notice = (await page.locator('.hunt-notice').boundingBox())!;
  const bar = (await page.locator('.ov-command-bar').boundingBox())!;
  const across = Math.min(notice.x + notice.width, bar.x + bar.width) - Math.max(notice.x, bar.x);
  const down = Math.min(notice.y + notice.height, bar.y + bar.height) - Math.max(notice.y, bar.y);
  return across > 0 && down > 0;
}

const storedRecord = (page: Page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? 'null'), RECORD_KEY);
const hostCalls = (context: BrowserContext, command: string) =>
  harness.hostRecords(context).filter((entry) => entry.kind === 'call' && entry.command === command);
const focusWindowOpen = (context: BrowserContext) =>
  harness.hostRecords(context).filter((entry) => entry.kind === 'focus-widget').at(-1)?.open;

describe('hunts in the browser', () => {
  it('starts from the picker, shows the strip and seals from it, moving the card to Done', async () => {
    const account = await harness.signUpViaApi({ name: 'Caça Dora' });
    const cardId = await addCard(account, 'Relatório mensal', 'To Do', 5);
    await addCard(account, 'Outra tarefa', 'Doing');
    const page = await openNucleo(account);
    const context = page.context();

    await page.getByRole('button', { name: 'Sessão de foco', exact: true }).click();
    const picker = page.getByRole('dialog', { name: 'Iniciar sessão de foco' });
    await picker.getByText('2 tarefas: escolha uma para começar').waitFor();
    await picker.getByRole('button', { name: /Relatório mensal/ }).click();
    expect(await picker.getByRole('button', { name: /^20′/ }).getAttribute('aria-pressed')).toBe('true');
    await picker.getByRole('button', { name: /^5′/ }).click();
    await picker.getByRole('button', { name: /Só o cronômetro/ }).click();
    await page.getByText('Sessão de foco de 5min iniciada: o cronômetro corre no topo.').waitFor();
    await picker.waitFor({ state: 'detached' });
    const fullSize = page.viewportSize()!;
    expect(await noticeCoversCommandBar(page)).toBe(false);
    await page.setViewportSize({ width: 360, height: 600 });
    expect(await noticeCoversCommandBar(page)).toBe(false);
    // At the narrowest window the pill still reads FOCO beside its clock.
    expect(await page.getByTitle('Sessão de foco em curso: abrir o painel').locator('.hunt-pill__label').evaluate((label) => label.getBoundingClientRect().width > 10)).toBe(true);
    await page.setViewportSize(fullSize);

    const record = await storedRecord(page);
    expect(record).toMatchObject({ cardId, cardName: '(5) Relatório mensal', plannedMinutes: 5, url: '' });
    await expect.poll(() => focusWindowOpen(context)).toBe(true);
    const deadlines = hostCalls(context, 'schedule_focus').map((call) => (call.args as { deadline: number | null }).deadline);
    expect(deadlines.at(-1)).toBe(record.startedAt + 5 * 60_000);
    await page.getByTitle('Sessão de foco em curso: abrir o painel').waitFor();

    // A restart resumes the hunt from the record and schedules the alert again.
    const callsBefore = hostCalls(context, 'schedule_focus').length;
    await page.reload();
    await page.getByTitle('Sessão de foco em curso: abrir o painel').waitFor({ timeout: 20_000 });
    await expect.poll(() => hostCalls(context, 'schedule_focus').length).toBeGreaterThan(callsBefore);
    expect(hostCalls(context, 'schedule_focus').at(-1)?.args).toEqual({ deadline: record.startedAt + 5 * 60_000 });
    expect(await storedRecord(page)).toEqual(record);

    const strip = await harness.newPage({ context, window: 'focus' });
    const running = strip.getByRole('group', { name: /^Sessão de foco: Relatório mensal, [+]?\d\d:\d\d$/ });
    await running.getByText(/^0[45]:\d\d$/).waitFor();
    expect(await running.getByRole('status').textContent()).toBe('FOCO');
    await strip.getByRole('button', { name: /Registrar/ }).click();

    await page.getByText('Selado: +0min registrados na tarefa. Concluir a tarefa também (mover para Done)?').waitFor();
    await page.getByRole('button', { name: 'Concluir tarefa' }).click();
    await page.getByText('Sessão de foco encerrada.', { exact: true }).waitFor();
    expect(await storedRecord(page)).toBeNull();
    await expect.poll(() => focusWindowOpen(context)).toBe(false);
    expect(hostCalls(context, 'schedule_focus').at(-1)?.args).toEqual({ deadline: null });
    await strip.getByText('Sem sessão de foco em curso').waitFor();
    await expect.poll(async () => (await cardOnBoard(account, cardId))?.list).toBe('Done');
    await context.close();
  });

  it('starts on the next step without notification permission and aborts from the panel', async () => {
    const account = await harness.signUpViaApi({ name: 'Rui' });
    await addCard(account, 'Revisar contrato', 'Doing');
    const page = await openNucleo(account, { notifications: false });
    const context = page.context();

    const next = page.getByRole('article', { name: 'Próximo passo' });
    await next.getByText('Revisar contrato').waitFor();
    await next.getByRole('button', { name: 'Iniciar sessão de foco' }).click();
    const picker = page.getByRole('dialog', { name: 'Iniciar sessão de foco' });
    await picker.getByRole('heading', { name: 'Revisar contrato' }).waitFor();
    expect(await picker.getByText('← escolher outra tarefa').count()).toBe(0);
    await picker.getByRole('button', { name: /Só o cronômetro/ }).click();
    await page.getByTitle('Sessão de foco em curso: abrir o painel').click();

    await expect.poll(() => focusWindowOpen(context)).toBe(true);
    expect(hostCalls(context, 'schedule_focus').map((call) => call.args)).not.toContainEqual({ deadline: expect.any(Number) });
    expect(await next.getByRole('button', { name: 'Iniciar sessão de foco' }).count()).toBe(0);

    const panel = page.getByRole('dialog', { name: 'Sessão de foco' });
    await panel.getByText('[ FOCO EM CURSO ]').waitFor();
    await panel.getByText('Plano: 20min · Decorrido: 0min').waitFor();
    await panel.getByRole('button', { name: 'Cancelar (descarta o tempo)' }).click();
    await page.getByText('Cancelar sessão de foco e descartar 0min decorridos?').waitFor();
    await page.getByRole('button', { name: 'Cancelar', exact: true }).click();
    await page.getByText('Sessão de foco abortada: o tempo decorrido foi descartado.').waitFor();
    expect(await storedRecord(page)).toBeNull();
    await expect.poll(() => focusWindowOpen(context)).toBe(false);
    await context.close();
  });

  it('alerts when the service refuses the start and stores no record', async () => {
    const account = await harness.signUpViaApi({ name: 'Lia' });
    const cardId = await addCard(account, 'Some daqui', 'To Do');
    const page = await openNucleo(account);
    await page.getByRole('button', { name: 'Sessão de foco', exact: true }).click();
    const picker = page.getByRole('dialog', { name: 'Iniciar sessão de foco' });
    await picker.getByRole('button', { name: /Some daqui/ }).click();
    expect((await harness.api('DELETE', `/board/cards/${cardId}`, { token: account.token })).status).toBe(204);
    await picker.getByRole('button', { name: /Só o cronômetro/ }).click();
    await page.getByRole('alertdialog').getByText(/^Falha ao iniciar Sessão de foco: .+/).waitFor();
    expect(await storedRecord(page)).toBeNull();
    expect(focusWindowOpen(page.context())).not.toBe(true);
    await page.context().close();
  });
});
