import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startHarness, type Harness } from './support/harness';
import { signIn } from './support/session-steps';
import { seriousViolations } from './support/accessibility';

// Projects in Chromium against the real service: open one, adopt a board card with its minutes,
// then run a hunt on one of its tasks and see the project credited.

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

const RECORD_KEY = 'cacada_ativa_v1';

describe('projects in the browser', () => {
  it('adopts a card and is credited by a hunt sealed on its task', async () => {
    const account = await harness.signUpViaApi({ name: 'Projetista' });
    const call = (method: string, path: string, body?: unknown) => harness.api(method, path, { token: account.token, body });
    const old = (await call('POST', '/board/cards', { title: 'Cartão antigo', difficulty: 2, list: 'Doing' })).body.card.id;
    await call('POST', '/game/pomodoro/complete', { card_id: old, logged_minutes: 30 });
    const projectId = (await call('POST', '/projects', { name: 'Projeto Ômega', description: 'Entrega do trimestre' })).body.id;
    await call('POST', `/projects/${projectId}/tasks`, { title: 'Tarefa do projeto', difficulty: 3, labels: ['meta'] });

    const page = await harness.newPage();
    await signIn(page, account.email, account.password);
    await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
    await page.evaluate(() => (location.hash = '#/projects'));
    await page.getByRole('heading', { name: 'PROJETOS (1)' }).waitFor({ timeout: 20_000 });
    const detail = page.getByRole('article', { name: 'Projeto Ômega' });
    await detail.getByText('NÍVEL 1 · SEMENTE').waitFor();
    await detail.getByText('Nenhuma meta ainda. Defina um total de foco e uma recompensa.').waitFor();

    // Adopt the board card: its 30 minutes come along.
    await detail.getByRole('button', { name: 'Vincular tarefa' }).click();
    const choice = detail.getByLabel('Tarefa do board');
    await choice.selectOption({ label: 'Cartão antigo · Em andamento · 30min' });
    await detail.getByRole('button', { name: 'Vincular selecionada' }).click();
    await page.getByRole('status').filter({ hasText: 'Tarefa vinculada ao projeto.' }).waitFor();
    await detail.getByText('30min', { exact: true }).waitFor();
    await detail.getByText('Registros recentes de foco (1)').click();
    await detail.getByText(/^Tempo adotado com a tarefa · 30min/).waitFor();
    expect(await seriousViolations(page, '.projects')).toEqual([]);

    // Hunt on the project's own task; time it back 20 minutes so the seal logs them.
    await detail.getByRole('button', { name: 'Iniciar Sessão de foco em Tarefa do projeto' }).click();
    const picker = page.getByRole('dialog', { name: 'Iniciar sessão de foco' });
    await picker.getByRole('button', { name: /Só o cronômetro/ }).click();
    await picker.waitFor({ state: 'detached' });
    await page.evaluate((key) => {
      const record = JSON.parse(localStorage.getItem(key)!);
      localStorage.setItem(key, JSON.stringify({ ...record, startedAt: record.startedAt - 20 * 60_000 }));
    }, RECORD_KEY);
    await page.reload();
    await page.getByTitle('Sessão de foco em curso: abrir o painel').click({ timeout: 20_000 });
    await page.getByRole('dialog', { name: 'Sessão de foco' }).getByRole('button', { name: 'Registrar tempo' }).click();
    await page.getByText('Selado: +20min registrados na tarefa. Concluir a tarefa também (mover para Done)?').waitFor();
    await page.getByRole('button', { name: 'Cancelar', exact: true }).click();
    await page.getByText(/Sessão de foco encerrada\. \+20min registrados na tarefa\./).waitFor();

    await detail.getByText('50min', { exact: true }).waitFor({ timeout: 15_000 });
    await detail.getByText('Registros recentes de foco (2)').waitFor();
    const project = (await call('GET', `/projects/${projectId}`)).body;
    expect(project.total_minutes).toBe(50);
    expect(project.tasks.map((task: { title: string; minutes: number }) => [task.title, task.minutes])).toEqual([
      ['Tarefa do projeto', 20],
      ['Cartão antigo', 30],
    ]);

    await page.setViewportSize({ width: 360, height: 600 });
    expect(await seriousViolations(page, '.projects')).toEqual([]);
    await page.context().close();
  });
});
