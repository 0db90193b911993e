import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { seriousViolations } from './support/accessibility';
import { fitsNarrowWindow } from './support/narrow-window';
import { signIn } from './support/session-steps';

// Integrations and the staff console in Chromium against the local service: a key created and
// copied, a consent approved, a customer suspended with a reason that the audit log then shows.

let harness: Harness;
beforeAll(async () => {
  // The demo data brings model-call traces and agent configurations to the console.
  process.env.ORVEL_DEMO_PASSWORD ??= 'senha-demo-de-teste';
  harness = await startHarness({ serviceArgs: ['--seed', 'demo'] });
}, 120_000);
afterAll(() => harness?.stop());

async function openAt(account: TestAccount, hash: string): Promise<Page> {
  const context = await harness.newContext();
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(harness.appUrl).origin });
  const page = await harness.newPage({ context });
  await signIn(page, account.email, account.password);
  await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
  await page.evaluate((target) => (location.hash = target), hash);
  return page;
}

/**
 * An outside agent registers itself and opens the authorize address; the service sends the person's
 * browser to the app's consent address, whose request id is returned.
 */
async function agentAsksConsent(clientName: string, redirectUri: string, scope: string): Promise<string> {
  const registered = await fetch(`${harness.serviceUrl}/register`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ client_name: clientName, redirect_uris: [redirectUri], token_endpoint_auth_method: 'none' }),
  });
  const { client_id } = (await registered.json()) as { client_id: string };
  const authorize = new URL('/authorize', harness.serviceUrl);
  authorize.search = new URLSearchParams({
    response_type: 'code', client_id, redirect_uri: redirectUri, scope, state: 's1',
    code_challenge: 'E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM', code_challenge_method: 'S256',
  }).toString();
  const consent = new URL((await fetch(authorize, { redirect: 'manual' })).headers.get('location') ?? '');
  expect(consent.hash.startsWith('#/integrations/authorize?request=')).toBe(true);
  return new URLSearchParams(consent.hash.split('?')[1]).get('request')!;
}

/** At 360×600 the page keeps to the window's width: nothing of it sticks out sideways. */
const listAccess = async (account: TestAccount) => (await harness.api('GET', '/integrations/mcp', { token: account.token })).body;

describe('integrations in the browser', () => {
  it('creates a key, shows it once, copies it, and the key opens the agent endpoint', async () => {
    const account = await harness.signUpViaApi({ name: 'Lia Prado' });
    const page = await openAt(account, '#/integrations');
    await page.getByText('Nenhum agente conectado.').waitFor({ timeout: 15_000 });
    expect(await seriousViolations(page, '.integrations-page')).toEqual([]);

    await page.getByRole('textbox', { name: 'Nome do agente' }).fill('Professor particular');
    await page.getByRole('checkbox', { name: 'Novo acesso · Cards de tarefas · Remover' }).check();
    expect(await page.getByRole('checkbox', { name: 'Novo acesso · Cards de tarefas · Consultar' }).isChecked()).toBe(true);
    await page.getByRole('button', { name: 'Criar chave' }).click();
    const key = await page.getByRole('textbox', { name: 'Chave MCP' }).inputValue();
    expect(key).toMatch(/^orvel_mcp_/);
    await page.getByText('Chave de Professor particular').waitFor();
    expect(await page.getByLabel('Configuração manual').innerText()).toContain(`Bearer ${key}`);

    await page.getByRole('button', { name: 'Copiar chave' }).click();
    await page.getByText('Copiado.').waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(key);
    expect(await seriousViolations(page, '.integrations-page')).toEqual([]);

    await page.getByRole('button', { name: 'Fechar chave' }).click();
    await page.getByRole('textbox', { name: 'Chave MCP' }).waitFor({ state: 'detached' });
    expect(await page.getByLabel('Configuração manual').innerText()).toContain('Bearer <SUA_CHAVE>');
    const [access] = await listAccess(account);
    expect(access).toMatchObject({ name: 'Professor particular', scopes: ['cards:delete', 'cards:read', 'study:read'] });
    await page.getByText(`${access.token_prefix}… · expira em`).waitFor();
    expect(await fitsNarrowWindow(page, '.integrations-page')).toBe(true);
    expect(await seriousViolations(page, '.integrations-page')).toEqual([]);

    const answer = await fetch(`${harness.serviceUrl}/mcp/`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${key}`, 'Content-Type': 'application/json', Accept: 'application/json, text/event-stream' },
      body: JSON.stringify({ jsonrpc: '2.0', id: 1, method: 'tools/call', params: { name: 'list_cards', arguments: {} } }),
    });
    expect(answer.status).toBe(200);

    await page.getByRole('button', { name: 'Revogar acesso' }).click();
    await page.getByRole('dialog', { name: 'Revogar acesso?' }).getByRole('button', { name: 'Revogar acesso' }).click();
    await page.getByText('Revogado', { exact: true }).waitFor();
    expect(await page.getByRole('button', { name: 'Salvar permissões' }).count()).toBe(0);
  });

  it('approves a consent request with only what was chosen, and hands the return address to the host', async () => {
    const account = await harness.signUpViaApi({ name: 'Caio Dias' });
    const requestId = await agentAsksConsent('Agente Tutor', 'https://agente.exemplo.com/retorno', 'study:read study:write');
    const page = await openAt(account, '#/integrations');
    await page.getByText('Nenhum agente conectado.').waitFor({ timeout: 15_000 });
    // The page follows the address while it is shown.
    await page.evaluate((id) => (location.hash = `#/integrations/authorize?request=${encodeURIComponent(id)}`), requestId);
    await page.getByText('quer acessar seus dados no orvel.').waitFor();
    await page.getByText(`Conta: ${account.email}`).waitFor();
    await page.getByText('você voltará para: https://agente.exemplo.com').waitFor();
    const boxes = page.getByRole('checkbox');
    expect(await boxes.count()).toBe(2);
    expect(await page.getByRole('checkbox', { name: 'Consentimento · Estudo · Consultar' }).isChecked()).toBe(true);
    expect(await page.getByRole('checkbox', { name: 'Consentimento · Estudo · Criar e editar' }).isChecked()).toBe(false);
    expect(await seriousViolations(page, '.integrations-page')).toEqual([]);

    await page.getByRole('button', { name: 'Autorizar acesso' }).click();
    await page.getByText('Agentes externos via MCP').waitFor();
    expect(await page.evaluate(() => location.hash)).toBe('#/integrations');
    const opened = harness.hostRecords(page.context()).find((record) => record.kind === 'call' && record.command === 'open_url');
    const back = new URL((opened?.args as { url: string }).url);
    expect(back.origin + back.pathname).toBe('https://agente.exemplo.com/retorno');
    expect(back.searchParams.get('code')).toBeTruthy();
    expect(await listAccess(account)).toEqual([expect.objectContaining({ name: 'Agente Tutor', scopes: ['study:read'] })]);
  });
});

describe('the staff console in the browser', () => {
  it('suspends a customer with a reason and finds it in the audit log', async () => {
    const staff = await harness.signUpViaApi({ name: 'Equipe Suporte' });
    await harness.api('POST', '/test-controls/seed-activity', { token: staff.token, body: { days: 1, admin: true } });
    const customer = await harness.signUpViaApi({ name: 'Cliente Suspensa' });
    const page = await openAt(staff, '#/admin');
    await page.getByRole('tab', { name: 'Clientes', selected: true }).waitFor({ timeout: 15_000 });
    expect((await page.getByRole('tab').allInnerTexts()).map((text) => text.trim())).toEqual(['Clientes', 'Tracings', 'Agentes', 'Auditoria']);

    await page.getByRole('textbox', { name: 'Buscar clientes' }).fill('Cliente Suspensa');
    await page.getByRole('button', { name: 'Buscar' }).click();
    await page.getByRole('heading', { name: '1 clientes' }).waitFor();
    expect(await seriousViolations(page, '.admin-page')).toEqual([]);
    await page.getByRole('button', { name: /Cliente Suspensa/ }).click();
    await page.getByText('Módulos do cliente').waitFor();

    const suspend = page.getByRole('button', { name: 'Suspender' });
    await suspend.click();
    const dialog = page.getByRole('dialog', { name: 'Confirmar ação administrativa' });
    const reason = dialog.getByRole('textbox', { name: 'Motivo' });
    expect(await reason.evaluate((field) => field === document.activeElement)).toBe(true);
    await reason.fill('ok');
    expect(await dialog.getByRole('button', { name: 'Confirmar' }).isDisabled()).toBe(true);
    // Tab cycles within the dialog.
    for (let step = 0; step < 4; step += 1) await page.keyboard.press('Tab');
    expect(await dialog.evaluate((panel) => panel.contains(document.activeElement))).toBe(true);
    await reason.fill('Contestação de cobrança em aberto');
    expect(await seriousViolations(page, '.admin-dialog')).toEqual([]);
    await dialog.getByRole('button', { name: 'Confirmar' }).click();
    await dialog.waitFor({ state: 'detached' });
    await page.getByRole('button', { name: 'Reativar' }).waitFor();
    expect(await suspend.count()).toBe(0);
    expect((await harness.api('GET', '/modules', { token: customer.token })).status).toBe(401);

    await page.getByRole('tab', { name: 'Auditoria' }).click();
    const entry = page.locator('.admin-entry', { hasText: 'Contestação de cobrança em aberto' });
    await entry.waitFor();
    expect(await entry.innerText()).toContain('customer.suspend');
    expect(await entry.innerText()).toContain(`responsável ${staff.user_id} · cliente ${customer.user_id}`);
    expect(await seriousViolations(page, '.admin-page')).toEqual([]);
    expect(await fitsNarrowWindow(page, '.admin-page')).toBe(true);

    // At 360×600, with the keyboard alone: a trace opens with its timing bars.
    await page.getByRole('tab', { name: 'Tracings' }).focus();
    await page.keyboard.press('Enter');
    await page.getByText(/^Nesta página: \d+ execuções/).waitFor();
    await page.locator('.admin-card').first().focus();
    await page.keyboard.press('Enter');
    await page.getByText(/^Custo total: /).waitFor();
    expect(await page.getByRole('img', { name: /^Etapa / }).count()).toBeGreaterThan(0);
    expect(await fitsNarrowWindow(page, '.admin-page')).toBe(true);
    expect(await seriousViolations(page, '.admin-page')).toEqual([]);

    // The console refuses to lock its own staff member out, and says why inside the dialog.
    await page.getByRole('tab', { name: 'Clientes' }).click();
    await page.getByRole('textbox', { name: 'Buscar clientes' }).fill('Equipe Suporte');
    await page.getByRole('button', { name: 'Buscar' }).click();
    await page.getByRole('button', { name: /Equipe Suporte/ }).click();
    await page.getByRole('button', { name: 'Suspender' }).click();
    await dialog.getByRole('textbox', { name: 'Motivo' }).fill('Tentativa de autobloqueio');
    await dialog.getByRole('button', { name: 'Confirmar' }).click();
    await dialog.getByRole('alert').getByText('Você não pode suspender a sua própria conta. Peça a outra pessoa da equipe.').waitFor();
    await dialog.getByRole('button', { name: 'Fechar' }).click();
    await dialog.waitFor({ state: 'detached' });
    expect((await harness.api('GET', '/admin/access', { token: staff.token })).body.capabilities.length).toBeGreaterThan(0);
  });
});
