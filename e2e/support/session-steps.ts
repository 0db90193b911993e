import { expect } from 'vitest';
import type { Page } from 'playwright-core';

// Steps through the sign-in gate and the account menu as a person would, by their visible texts.

export const gateHeading = (page: Page) => page.getByRole('heading', { name: 'Entre no tesseract' });

export async function signIn(page: Page, email: string, password: string): Promise<void> {
  await gateHeading(page).waitFor();
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Senha', { exact: true }).fill(password);
  await page.getByRole('button', { name: 'Entrar', exact: true }).last().click();
}

export async function signUp(page: Page, account: { name: string; email: string; password: string }): Promise<void> {
  await gateHeading(page).waitFor();
  await page.getByRole('tab', { name: 'Criar conta' }).click();
  await page.getByLabel('Nome').fill(account.name);
  await page.getByLabel('Email').fill(account.email);
  await page.getByLabel('Senha', { exact: true }).fill(account.password);
  await page.getByRole('button', { name: 'Criar conta e entrar' }).click();
}

/** "Sair do tesseract" sits in the account menu ("Sua conta") of the shell, or on the screen itself. */
export async function signOut(page: Page): Promise<void> {
  const direct = page.getByRole('button', { name: 'Sair do tesseract' });
  if (!(await direct.isVisible())) await page.getByTitle('Sua conta').click();
  await page.getByRole('menuitem', { name: 'Sair do tesseract' }).or(direct).click();
}

/** The session record the page keeps in the (test) host's vault, parsed; null when there is none. */
export async function vaultRecord(page: Page): Promise<{ token: string; user: { user_id: string; email: string; name: string } } | null> {
  const text = await page.evaluate(() => (window as any).__ORVEL_TEST__.vault.read());
  return text === null ? null : JSON.parse(text);
}

export async function expectSignedIn(page: Page, userId: string): Promise<void> {
  await expect.poll(async () => (await vaultRecord(page))?.user.user_id, { timeout: 15_000 }).toBe(userId);
  await gateHeading(page).waitFor({ state: 'detached', timeout: 15_000 });
  const localUser = await page.evaluate(() => JSON.parse(localStorage.getItem('notes_user') ?? 'null'));
  expect(localUser?.user_id).toBe(userId);
}

export async function expectSignedOut(page: Page): Promise<void> {
  await gateHeading(page).waitFor({ timeout: 15_000 });
  await expect.poll(() => vaultRecord(page)).toBeNull();
  expect(await page.evaluate(() => localStorage.getItem('notes_user'))).toBeNull();
}
