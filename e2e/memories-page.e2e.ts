import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { seriousViolations } from './support/accessibility';
import { signIn } from './support/session-steps';

// What the system remembers, in Chromium against the local service: correct and forget a memory,
// follow a consolidation across a reload, and read the audit change.

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

async function openMemories(account: TestAccount): Promise<Page> {
  const page = await harness.newPage();
  await signIn(page, account.email, account.password);
  await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
  await page.evaluate(() => (location.hash = '#/memories'));
  await page.getByText(', este é o seu mapa.').waitFor({ timeout: 15_000 });
  return page;
}

const confirm = (account: TestAccount, text: string) => harness.api('POST', '/profile/confirm', { token: account.token, body: { text } });
const memories = async (account: TestAccount) =>
  (await harness.api('GET', `/memories/${account.user_id}`, { token: account.token })).body.results.map((m: { memory: string }) => m.memory);
const total = (page: Page, label: string) => page.locator('.memories-total', { hasText: label }).locator('dd').innerText();

describe('memories in the browser', () => {
  it('corrects and forgets a memory, and the audit counts the writes', async () => {
    const account = await harness.signUpViaApi({ name: 'Rita Prado' });
    await confirm(account, 'Estudo melhor com música alta');
    await confirm(account, 'Prefiro exercícios a leituras longas');
    const page = await openMemories(account);
    await page.getByText('Rita, este é o seu mapa.').waitFor();
    expect(await seriousViolations(page, '.memories-page')).toEqual([]);

    await page.getByRole('button', { name: /Estudo melhor com música alta/ }).click();
    await page.getByRole('button', { name: 'Corrigir' }).click();
    const dialog = page.getByRole('dialog', { name: 'Revisar registro' });
    const field = dialog.getByRole('textbox', { name: 'Sua preferência ou correção' });
    await field.fill('ok');
    expect(await dialog.getByRole('button', { name: 'Confirmar registro' }).isDisabled()).toBe(true);
    // A correction the policy refuses as sensitive: the dialog says why and keeps the text.
    await field.fill('minha senha é girassol42');
    await dialog.getByRole('button', { name: 'Confirmar registro' }).click();
    const refusal = dialog.getByRole('alert');
    await refusal.waitFor({ timeout: 5_000 });
    expect((await refusal.innerText()).length).toBeGreaterThan(10);
    expect(await field.inputValue()).toBe('minha senha é girassol42');
    expect(await seriousViolations(page, '.ov-modal')).toEqual([]);
    await field.fill('Estudo melhor em silêncio');
    expect(await seriousViolations(page, '.ov-modal')).toEqual([]);
    await dialog.getByRole('button', { name: 'Confirmar registro' }).click();
    await dialog.waitFor({ state: 'detached' });
    await page.getByRole('button', { name: /Estudo melhor em silêncio/ }).waitFor();
    expect(await memories(account)).toContain('Estudo melhor em silêncio');

    await page.getByRole('button', { name: /Prefiro exercícios/ }).click();
    await page.getByRole('button', { name: 'Esquecer' }).click();
    await page.getByRole('dialog', { name: 'Esquecer este registro?' }).getByRole('button', { name: 'Esquecer' }).click();
    await page.getByRole('button', { name: /Prefiro exercícios/ }).waitFor({ state: 'detached' });
    expect(await memories(account)).toEqual(['Estudo melhor em silêncio']);

    await page.getByRole('button', { name: 'Registros e auditoria' }).click();
    await page.getByText('Estudo melhor em silêncio').waitFor();
    expect(await seriousViolations(page, '.memories-page')).toEqual([]);
    await page.getByRole('tab', { name: 'Auditoria' }).click();
    await expect.poll(() => total(page, 'Gravadas')).toBe('3');

    await page.getByRole('textbox', { name: 'Texto para avaliar' }).fill('minha senha: girassol42');
    await page.getByRole('button', { name: 'Avaliar' }).click();
    await page.getByText('BLOQUEADA', { exact: true }).waitFor();
    await page.getByText('Sensitive match: password').waitFor();
    expect(await seriousViolations(page, '.memories-page')).toEqual([]);
  });

  it('follows a consolidation across a reload until its interpretations arrive', async () => {
    const account = await harness.signUpViaApi({ name: 'Caio' });
    await confirm(account, 'Prefiro mapas mentais para revisar');
    const page = await openMemories(account);
    await page.getByText('Seus registros mudaram. Consolide a visão para atualizar as interpretações.').waitFor();
    await page.getByRole('button', { name: 'Consolidar visão' }).click();
    await page.getByRole('button', { name: 'Consolidando…' }).waitFor();
    // The job is known, and kept for a reload, once the service has answered the request.
    const key = `qz:profile-job:${account.user_id}`;
    await expect.poll(() => page.evaluate((k) => localStorage.getItem(k), key)).toBeTruthy();

    await page.reload();
    await page.getByText('Interpretação a revisar').waitFor({ timeout: 20_000 });
    await page.getByRole('button', { name: 'Consolidar visão' }).waitFor();
    expect(await page.evaluate((k) => localStorage.getItem(k), key)).toBeNull();
    await page.getByRole('button', { name: 'Trajetória' }).click();
    await page.getByText(/· 1 interpretações/).waitFor();
  });
});
