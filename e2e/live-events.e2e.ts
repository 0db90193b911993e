import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { expectSignedIn, expectSignedOut, signIn, vaultRecord } from './support/session-steps';

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

const streamBadge = (page: Page) => page.getByTitle('Canal de eventos em tempo real');

async function signedInPage(): Promise<{ page: Page; account: TestAccount }> {
  const account = await harness.signUpViaApi({ name: 'Lia' });
  const page = await harness.newPage();
  await signIn(page, account.email, account.password);
  await expectSignedIn(page, account.user_id);
  return { page, account };
}

describe('live events', () => {
  it('brings the event stream to "live" after sign-in', async () => {
    const { page } = await signedInPage();
    await expect.poll(() => streamBadge(page).textContent(), { timeout: 20_000 }).toBe('AO VIVO');
    await page.context().close();
  });

  it('shows a change made elsewhere as soon as its live event arrives', async () => {
    const { page, account } = await signedInPage();
    await expect.poll(() => streamBadge(page).textContent(), { timeout: 20_000 }).toBe('AO VIVO');
    // Completing a hard card from another device is worth a level: the shell announces it.
    const { card } = (await harness.api('POST', '/board/cards', { token: account.token, body: { title: 'Épica', difficulty: 13, list: 'Doing' } })).body;
    await harness.api('POST', `/board/cards/${card.id}/move`, { token: account.token, body: { list: 'Done' } });
    await page.getByRole('status').filter({ hasText: 'Nível 2 alcançado.' }).waitFor({ timeout: 15_000 });
    await page.context().close();
  });
});

describe('a token the service no longer accepts', () => {
  it('signs the user out as soon as the open stream says it expired', async () => {
    const { page } = await signedInPage();
    await expect.poll(() => streamBadge(page).textContent(), { timeout: 20_000 }).toBe('AO VIVO');
    await harness.expireToken((await vaultRecord(page))!.token);
    await expectSignedOut(page);
    await page.context().close();
  });

  it('signs the user out when a request is answered 401 after a restart', async () => {
    const { page, account } = await signedInPage();
    // With the stream out of the way, only an ordinary request can tell the page.
    await page.route('**/events/stream**', (route) => route.abort());
    await page.reload();
    await expectSignedIn(page, account.user_id);
    const refusedRequests: string[] = [];
    page.on('response', (response) => {
      if (response.status() === 401 && response.url().startsWith(harness.apiBase)) refusedRequests.push(response.url());
    });
    await harness.expireToken((await vaultRecord(page))!.token);
    await page.reload();
    await expectSignedOut(page);
    expect(refusedRequests).not.toEqual([]);
    await page.context().close();
  });
});
