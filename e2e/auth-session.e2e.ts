import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startHarness, type Harness } from './support/harness';
import { expectSignedIn, expectSignedOut, gateHeading, signIn, signOut, signUp, vaultRecord } from './support/session-steps';

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

describe('signing in and out', () => {
  it('signs up through the gate and lands signed in with the session in the vault', async () => {
    const page = await harness.newPage();
    const email = `nova.${Date.now()}@example.org`;
    await signUp(page, { name: 'Nova Pessoa', email, password: 'uma senha boa' });
    await expect.poll(() => vaultRecord(page), { timeout: 15_000 }).toMatchObject({ user: { email, name: 'Nova Pessoa' } });
    const stored = (await vaultRecord(page))!;
    await expectSignedIn(page, stored.user.user_id);
    const login = await harness.api('POST', '/auth/login', { body: { email, password: 'uma senha boa' } });
    expect(login.body.user_id).toBe(stored.user.user_id);
    await page.context().close();
  });

  it('signs in, stays signed in across a reload, and signs out clearing the vault and the alert', async () => {
    const account = await harness.signUpViaApi({ name: 'Rita' });
    const page = await harness.newPage();
    await signIn(page, account.email, account.password);
    await expectSignedIn(page, account.user_id);

    await page.reload();
    await expectSignedIn(page, account.user_id);
    expect(await gateHeading(page).count()).toBe(0);

    await signOut(page);
    await expectSignedOut(page);
    const calls = harness.hostRecords(page.context()).filter((record) => record.kind === 'call');
    expect(calls.map((call) => call.command)).toEqual(expect.arrayContaining(['read_session', 'write_session', 'delete_session']));
    expect(calls).toContainEqual(expect.objectContaining({ command: 'schedule_focus', args: expect.objectContaining({ deadline: null }) }));

    await page.reload();
    await expectSignedOut(page);
    await page.context().close();
  });

  it("starts another account at the Núcleo, not at the last account's place", async () => {
    const [first, second] = [await harness.signUpViaApi({ name: 'Primeira' }), await harness.signUpViaApi({ name: 'Segunda' })];
    const page = await harness.newPage();
    await signIn(page, first.email, first.password);
    await expectSignedIn(page, first.user_id);
    await page.evaluate(() => (location.hash = '#/notes'));
    await page.getByRole('heading', { level: 1, name: 'Notas' }).waitFor({ timeout: 20_000 });
    await signOut(page);
    await expectSignedOut(page);
    await signIn(page, second.email, second.password);
    await expectSignedIn(page, second.user_id);
    await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/game');
    await page.context().close();
  });

  it.each([
    ['a wrong password', (email: string) => ({ email, password: 'senha errada' }), 'Email ou senha incorretos.'],
    ['empty fields', () => ({ email: '   ', password: '' }), 'Informe email e senha.'],
  ])('shows why a login with %s was refused, and stays on the gate', async (_case, credentials, text) => {
    const account = await harness.signUpViaApi();
    const page = await harness.newPage();
    const { email, password } = credentials(account.email);
    await signIn(page, email, password);
    await expect.poll(() => page.getByRole('alert').filter({ hasText: text }).count(), { timeout: 15_000 }).toBe(1);
    expect(await vaultRecord(page)).toBeNull();
    await page.context().close();
  });

  it("shows the service's reasons for a refused sign-up, joined", async () => {
    const page = await harness.newPage();
    await signUp(page, { name: 'Curta', email: 'sem-arroba', password: 'curta' });
    await expect
      .poll(() => page.getByRole('alert').textContent(), { timeout: 15_000 })
      .toBe('Email: formato inválido.; Senha: deve ter ao menos 8 caracteres.');
    await page.context().close();
  });
});
