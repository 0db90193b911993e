import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { seriousViolations } from './support/accessibility';
import { signIn } from './support/session-steps';

// Writing by hand over a track and keeping the page as one of its sources; asking the teacher
// about a passage and following the answer as it is written.

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness({ serviceArgs: ['--job-step-ms', '700'] });
});
afterAll(() => harness?.stop());

async function openTrack(title: string): Promise<{ page: Page; account: TestAccount; trackId: string }> {
  const account = await harness.signUpViaApi({ name: 'Escreve Dora' });
  const trackId = (await harness.api('POST', `/study/tracks/${account.user_id}`, { token: account.token, body: { title, topic: 'propriedades' } })).body.id;
  const page = await harness.newPage();
  await signIn(page, account.email, account.password);
  await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
  await page.evaluate((id) => (location.hash = `#/study/${id}`), trackId);
  await page.getByRole('region', { name: /Fontes/ }).waitFor({ timeout: 20_000 });
  return { page, account, trackId };
}

/** Ink pixels on the sheet's canvas (anything not fully transparent). */
const inkedPixels = (page: Page) =>
  page.evaluate(() => {
    const canvas = document.querySelector<HTMLCanvasElement>('.ink-canvas')!;
    const data = canvas.getContext('2d')!.getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let i = 3; i < data.length; i += 4) if (data[i] > 0) count += 1;
    return count;
  });

describe('ink and the tutor in the browser', () => {
  it('writes a stroke by hand, saves it and finds it among the track sources', async () => {
    const { page } = await openTrack('Logaritmos');
    await page.getByRole('button', { name: 'Anotar' }).click();
    const sheet = page.getByRole('dialog', { name: 'Anotação: Logaritmos' });
    await sheet.waitFor();
    await sheet.getByText('Escreva com caneta, dedo ou mouse. A lição continua visível por baixo: ajuste o papel.').waitFor();
    expect(await sheet.getByRole('button', { name: 'Salvar no notebook' }).isDisabled()).toBe(true);
    expect(await seriousViolations(page, '.ink-sheet')).toEqual([]);

    // A pen stroke through the real input pipeline: pointer down, moves, up.
    await page.mouse.move(200, 300);
    await page.mouse.down();
    for (let i = 1; i <= 20; i += 1) await page.mouse.move(200 + i * 10, 300 + Math.sin(i / 3) * 40);
    await page.mouse.up();
    await expect.poll(() => inkedPixels(page)).toBeGreaterThan(200);
    await page.getByText(/A lição continua visível por baixo/).waitFor({ state: 'detached' });

    // A tap is a dot; undo takes it away again.
    const beforeTap = await inkedPixels(page);
    await page.mouse.click(600, 500);
    await expect.poll(() => inkedPixels(page)).toBeGreaterThan(beforeTap);
    await sheet.getByRole('button', { name: 'Desfazer' }).click();
    await expect.poll(() => inkedPixels(page)).toBe(beforeTap);

    // The calculator works inside the sheet with the keyboard.
    await sheet.getByRole('button', { name: 'Calculadora científica' }).click();
    const field = sheet.getByRole('textbox', { name: 'Expressão' });
    await field.fill('2(3+4)');
    await field.press('Enter');
    expect(await field.inputValue()).toBe('14');
    await sheet.getByText('Ângulos em graus · log base 10 · ln natural · Ans = 14').waitFor();
    expect(await seriousViolations(page, '.ink-sheet')).toEqual([]);

    await sheet.getByRole('button', { name: 'Salvar no notebook' }).click();
    await sheet.waitFor({ state: 'detached', timeout: 15_000 });
    const sources = page.getByRole('region', { name: /Fontes/ });
    await sources.getByText(/^Anotao Logaritmos \d{4}-\d\d-\d\d \d\dh\d\d\.png$/).waitFor({ timeout: 15_000 });
  });
});
