import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { seriousViolations } from './support/accessibility';
import { signIn } from './support/session-steps';

// Writing by hand over a track and keeping the page as one of its sources; asking the teacher
// about a passage and following the answer as it is written.

let harness: Harness;
beforeAll(async () => {
  // Steps long enough that a 1.5-second poll sees the answer half written.
  harness = await startHarness({ serviceArgs: ['--job-step-ms', '1000'] });
});
afterAll(() => harness?.stop());

/** A fresh account with one track (and, when asked, its first lesson written), signed in at the track's page. */
async function openTrack(title: string, withLesson = false): Promise<{ page: Page; account: TestAccount; trackId: string }> {
  const account = await harness.signUpViaApi({ name: 'Escreve Dora' });
  const trackId = (await harness.api('POST', `/study/tracks/${account.user_id}`, { token: account.token, body: { title, topic: 'propriedades' } })).body.id;
  if (withLesson) {
    await harness.api('POST', `/study/tracks/by-id/${trackId}/lesson-generation`, { token: account.token, body: { idempotency_key: 'primeira' } });
    await expect
      .poll(async () => (await harness.api('GET', `/study/tracks/by-id/${trackId}/pending`, { token: account.token })).body?.id ?? null, { timeout: 30_000 })
      .not.toBeNull();
  }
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

/** A stroke is drawn over a frame or two after the pen lifts: its count, once it holds above `least`. */
async function settledInkedPixels(page: Page, least: number): Promise<number> {
  let counted = 0;
  await expect
    .poll(async () => {
      const now = await inkedPixels(page);
      const settled = now > least && now === counted;
      counted = now;
      return settled;
    })
    .toBe(true);
  return counted;
}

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
    const beforeTap = await settledInkedPixels(page, 200);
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

  it('leaves most of the sheet free at 360×600 and keeps every tool within reach by keyboard', async () => {
    const { page } = await openTrack('Matrizes');
    await page.setViewportSize({ width: 360, height: 600 });
    await page.getByRole('button', { name: 'Anotar' }).click();
    const sheet = page.getByRole('dialog', { name: 'Anotação: Matrizes' });
    await sheet.waitFor();
    const area = (await page.locator('.ink-toolbar-area').boundingBox())!;
    expect(area.y + area.height).toBeLessThanOrEqual(180);
    expect(area.x).toBeGreaterThanOrEqual(0);
    expect(area.x + area.width).toBeLessThanOrEqual(360);
    await page.mouse.move(60, 300);
    await page.mouse.down();
    for (let i = 1; i <= 20; i += 1) await page.mouse.move(60 + i * 10, 300 + i * 8);
    await page.mouse.up();
    await expect.poll(() => inkedPixels(page)).toBeGreaterThan(200);
    // The last tool of the row comes into view when it takes the focus.
    const close = sheet.getByRole('button', { name: 'Fechar' });
    await close.focus();
    const box = (await close.boundingBox())!;
    expect(box.x).toBeGreaterThanOrEqual(0);
    expect(box.x + box.width).toBeLessThanOrEqual(360);
    expect(await seriousViolations(page, '.ink-sheet')).toEqual([]);
  });

  it('asks before Escape throws away ink that was not saved, and closes an empty sheet at once', async () => {
    const { page } = await openTrack('Integrais');
    const open = async () => {
      await page.getByRole('button', { name: 'Anotar' }).click();
      const sheet = page.getByRole('dialog', { name: 'Anotação: Integrais' });
      await sheet.waitFor();
      return sheet;
    };
    let sheet = await open();
    await page.mouse.move(300, 300);
    await page.mouse.down();
    for (let i = 1; i <= 10; i += 1) await page.mouse.move(300 + i * 12, 320);
    await page.mouse.up();
    const inked = await settledInkedPixels(page, 100);

    await page.keyboard.press('Escape');
    const ask = page.getByRole('dialog', { name: 'Descartar a escrita?' });
    await ask.getByText('A escrita desta folha ainda não foi salva. Fechar e descartar o que você escreveu?').waitFor();
    expect(await seriousViolations(page, '.ov-dialog')).toEqual([]);
    await ask.getByRole('button', { name: 'Continuar escrevendo' }).click();
    await ask.waitFor({ state: 'detached' });
    expect(await sheet.isVisible()).toBe(true);
    expect(await inkedPixels(page)).toBe(inked);

    await sheet.getByRole('button', { name: 'Fechar' }).click();
    await ask.getByRole('button', { name: 'Descartar' }).click();
    await sheet.waitFor({ state: 'detached' });

    sheet = await open();
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'detached' });
    expect(await ask.count()).toBe(0);
  });

  it('asks about a selected passage of the lesson, follows the answer as it is written and keeps it for review', async () => {
    const { page, account } = await openTrack('Funções', true);
    await page.getByRole('button', { name: /^Começar lição/ }).click();
    const article = page.locator('.lesson-article');
    await article.waitFor({ timeout: 20_000 });

    // Select the start of the lesson's first paragraph, as a reader would.
    const passage = await page.evaluate(() => {
      const walker = document.createTreeWalker(document.querySelector('.lesson-article')!, NodeFilter.SHOW_TEXT);
      let node: Node | null;
      while ((node = walker.nextNode()) && (node.textContent ?? '').trim().length < 30);
      const range = document.createRange();
      range.setStart(node!, 0);
      range.setEnd(node!, 30);
      document.getSelection()!.removeAllRanges();
      document.getSelection()!.addRange(range);
      return range.toString().trim();
    });
    await page.getByRole('button', { name: 'Tirar dúvida' }).click();
    const panel = page.getByRole('dialog', { name: 'Dúvida para o Assistente' });
    await panel.waitFor();
    await panel.getByText(`"${passage}`, { exact: false }).waitFor();
    expect(await seriousViolations(page, '.tutor-panel')).toEqual([]);

    await panel.getByRole('button', { name: 'De onde vem isso?' }).click();
    // The answer arrives in parts: first what is written so far, then the whole of it.
    await panel.getByText('O professor está escrevendo. Você pode fechar e voltar.').waitFor({ timeout: 20_000 });
    const partial = (await panel.getByLabel('Resposta do professor').textContent()) ?? '';
    await panel.getByText(/^Esta dúvida entrou na sua trilha/).waitFor({ timeout: 30_000 });
    const whole = (await panel.getByLabel('Resposta do professor').textContent()) ?? '';
    expect(partial.length).toBeGreaterThan(0);
    expect(whole.length).toBeGreaterThan(partial.length);
    expect(whole.startsWith(partial.slice(0, 20))).toBe(true);
    await panel.getByText('Explicação baseada no conteúdo da aula e no conhecimento geral do professor.').waitFor();
    expect(await seriousViolations(page, '.tutor-panel')).toEqual([]);

    await panel.getByRole('button', { name: 'Guardar para revisar' }).click();
    await panel.getByText('Virou item de revisão: volta na véspera do esquecimento.').waitFor();
    const due = (await harness.api('GET', '/study/review/due?limit=20', { token: account.token })).body.items;
    expect(due).toEqual([expect.objectContaining({ kind: 'flashcard_fact', payload: expect.objectContaining({ front: 'De onde vem isso?' }) })]);

    // Closed with the keyboard; the lesson lists the doubt, which opens again at 360×600 as a bottom sheet.
    await page.keyboard.press('Escape');
    await panel.waitFor({ state: 'detached' });
    const saved = page.getByRole('button', { name: /respondida/ }).first();
    await saved.waitFor({ timeout: 20_000 });
    await page.setViewportSize({ width: 360, height: 600 });
    await saved.focus();
    await page.keyboard.press('Enter');
    const again = page.getByRole('dialog', { name: 'Dúvida para o Assistente' });
    await again.getByText('De onde vem isso?', { exact: true }).first().waitFor();
    expect(await page.locator('.tutor-panel--sheet').count()).toBe(1);
    expect(await seriousViolations(page, '.tutor-panel')).toEqual([]);
    await page.keyboard.press('Escape');
    await again.waitFor({ state: 'detached' });
  });
});
