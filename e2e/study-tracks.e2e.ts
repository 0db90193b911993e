import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness } from './support/harness';
import { seriousViolations } from './support/accessibility';
import { signIn, signUp } from './support/session-steps';

// A study track made from a person's own material: creation with a file and an address, their
// indexing, the first lesson being written, and the knowledge tree that grows from it.

let harness: Harness;
beforeAll(async () => {
  // Short job steps: indexing and lesson writing go through all their states, only faster.
  harness = await startHarness({ serviceArgs: ['--job-step-ms', '300'] });
});
afterAll(() => harness?.stop());

const route = (page: Page) => page.evaluate(() => location.hash);

describe('study tracks in the browser', () => {
  it('creates a track from a text file and an address, waits for indexing and the first lesson, and opens its tree', async () => {
    const account = await harness.signUpViaApi({ name: 'Estuda Dora' });
    const page = await harness.newPage();
    await signIn(page, account.email, account.password);
    await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
    await page.evaluate(() => (location.hash = '#/study'));
    await page.getByText('Nenhuma trilha ativa. Cada trilha nova vira uma estante neste corredor.').waitFor({ timeout: 20_000 });

    await page.getByRole('button', { name: '+ Nova trilha' }).click();
    const form = page.getByRole('form', { name: 'Nova trilha' });
    await form.getByRole('textbox', { name: 'Título' }).fill('Logaritmos');
    await form.getByRole('textbox', { name: 'O que estudar, em detalhe' }).fill('propriedades, mudança de base e equações');
    await form.getByLabel('Arquivos da trilha').setInputFiles({
      name: 'resumo.txt',
      mimeType: 'text/plain',
      buffer: Buffer.from('Logaritmo é o expoente. Propriedades do logaritmo: produto, quociente e potência. Mudança de base.'),
    });
    await form.getByRole('textbox', { name: 'ou uma URL' }).fill('https://example.org/logaritmos');
    await form.getByRole('textbox', { name: 'ou uma URL' }).press('Enter');
    await form.getByText('https://example.org/logaritmos').waitFor();
    await form.getByRole('button', { name: 'Criar e enviar 2' }).click();
    await form.getByRole('button', { name: 'aguardando o processamento das fontes…' }).waitFor({ timeout: 15_000 });

    await expect.poll(() => route(page), { timeout: 30_000 }).toMatch(/^#\/study\/[\w-]+$/);
    const sources = page.getByRole('region', { name: /Fontes/ });
    await sources.getByText('resumo.txt').waitFor();
    expect(await sources.getByText('1 pág.').count()).toBe(2);
    // The first lesson is being written, then appears as the lesson of the day.
    await page.getByRole('region', { name: 'Lição do dia' }).waitFor({ timeout: 30_000 });
    await page.getByText(/^LIÇÃO DO DIA · NÍVEL 1: RANK E$/).waitFor();
    await page.getByRole('button', { name: 'Começar lição · 1ª' }).waitFor();
    expect(await page.getByText(/geradas a partir das suas 2 fonte\(s\)/).count()).toBe(1);
    expect(await seriousViolations(page, '.study-page')).toEqual([]);
    // The track's shelf has one heading and one focus target, the shell's, named after the track.
    expect(await page.locator('h1').allInnerTexts()).toEqual(['Logaritmos']);
    expect(await page.locator('[data-focus-target]').count()).toBe(1);

    await page.getByRole('button', { name: 'Árvore de conhecimento' }).click();
    await expect.poll(() => route(page)).toMatch(/\/licao$/);
    const tree = page.getByRole('region', { name: 'O que sustenta o quê' });
    await tree.waitFor();
    expect(await page.locator('h1').allInnerTexts()).toEqual(['Lição']);
    const nodes = tree.getByRole('button', { pressed: false }).filter({ has: page.locator('.ktree-node__disc') });
    const other = nodes.first();
    const name = (await other.locator('.ktree-node__name').textContent())!;
    await other.click();
    await tree.getByRole('heading', { level: 3, name }).waitFor();
    await tree.getByText('Crença vinda de propagação: nenhuma questão ainda.').waitFor();
    await tree.getByRole('button', { name: 'Pedir lição sobre isto' }).waitFor();
    await tree.getByRole('button', { name: 'Geral' }).click();
    await tree.getByText('Logaritmos', { exact: true }).first().waitFor();
    expect(await seriousViolations(page, '.study-page')).toEqual([]);
  });

  it('shows a refused track list once, in its strip and panel, with no shelf under it failing again', async () => {
    const account = await harness.signUpViaApi({ name: 'Estudo Desligado' });
    const page = await harness.newPage();
    await signIn(page, account.email, account.password);
    await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
    // What the service answers every study route once staff switch the module off during the session.
    const refusal = 'Estudo está desativado para sua conta.';
    await page.route(/\/api\/v1\/study\//, (request) =>
      request.fulfill({ status: 403, contentType: 'application/json', body: JSON.stringify({ detail: refusal }) }),
    );
    const refusals = page.locator('.study-page [role="alert"]').filter({ hasText: refusal });
    for (const shelf of ['#/study/revisao', '#/study']) {
      await page.evaluate((hash) => (location.hash = hash), shelf);
      await page.getByRole('button', { name: 'Tentar novamente' }).waitFor({ timeout: 20_000 });
      for (let retry = 0; retry < 2; retry += 1) {
        await page.getByRole('button', { name: 'Tentar novamente' }).click();
        await page.getByRole('button', { name: 'Tentar novamente' }).waitFor();
      }
      await expect.poll(() => refusals.count()).toBe(2);
      expect(await page.getByText('Nenhuma trilha ativa', { exact: false }).count()).toBe(0);
      expect(await page.locator('.study-page .review-error').count()).toBe(0);
    }
  });

  it('says a refusal once in its error strip when the list and the lesson of a track shelf fail alike', async () => {
    const account = await harness.signUpViaApi({ name: 'Estudo Cortado' });
    const as = { token: account.token };
    const track = (await harness.api('POST', `/study/tracks/${account.user_id}`, { ...as, body: { title: 'Geometria', topic: 'triângulos' } })).body;
    const page = await harness.newPage();
    await signIn(page, account.email, account.password);
    await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
    const refusal = 'Estudo está desativado para sua conta.';
    const refused = { list: 0, lesson: 0 };
    let listRefused = false;
    // Refused from the first read of the shelf on, but for the list until the lesson has been refused:
    // the shelf reads a selected track's lesson as soon as its list arrives.
    await page.route(/\/api\/v1\/study\//, (request) => {
      const path = new URL(request.request().url()).pathname;
      if (path.endsWith(`/study/tracks/${account.user_id}`)) {
        if (!listRefused) return request.continue();
        refused.list += 1;
      }
      if (path.endsWith(`/study/tracks/by-id/${track.id}/pending`)) refused.lesson += 1;
      return request.fulfill({ status: 403, contentType: 'application/json', body: JSON.stringify({ detail: refusal }) });
    });
    await page.evaluate((id) => (location.hash = `#/study/${id}`), track.id);
    await page.getByRole('button', { name: /^Geometria/ }).waitFor({ timeout: 20_000 });
    // The track's lesson is refused, then a change told by the service makes the page read its list again, refused too.
    await expect.poll(() => refused.lesson, { timeout: 20_000 }).toBeGreaterThan(0);
    listRefused = true;
    await harness.api('POST', `/study/tracks/${account.user_id}`, { ...as, body: { title: 'Outra trilha' } });
    await expect.poll(() => refused.list, { timeout: 20_000 }).toBeGreaterThan(0);
    await page.evaluate(() => new Promise((done) => setTimeout(done, 500)));
    expect(await page.locator('.study-page [role="alert"]').filter({ hasText: refusal }).allInnerTexts()).toEqual([refusal]);
  });

  it('invites a new account to its first track once, and remembers it was closed', async () => {
    const page = await harness.newPage();
    const account = { name: 'Nova Pessoa', email: `nova.${Date.now()}@example.org`, password: 'senha-de-teste' };
    await signUp(page, account);
    const invitation = page.getByRole('dialog', { name: 'Você foi escolhido.' });
    await invitation.waitFor({ timeout: 20_000 });
    expect(await seriousViolations(page, '.study-invite')).toEqual([]);
    await invitation.getByRole('button', { name: 'Estatística' }).click();
    await invitation.getByRole('button', { name: 'Criar minha trilha' }).click();
    await invitation.waitFor({ state: 'detached' });
    await expect.poll(() => route(page)).toBe('#/study');
    await page.getByRole('button', { name: /^Estatística nível/ }).waitFor({ timeout: 20_000 });
    const stored = await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('onboarding_done_v1:')));
    expect(stored).toHaveLength(1);
  });
});
