import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { seriousViolations } from './support/accessibility';
import { signIn } from './support/session-steps';
import { demoPaper } from '../service/src/domain/papers/stand-in-papers';

// The paper room in Chromium against the local service: upload the demo PDF, follow the lecture,
// zoom into a passage, mark the page and find the mark again after a reload.

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

const demo = demoPaper();

async function openPapers(account: TestAccount, size?: { width: number; height: number }): Promise<Page> {
  const page = await harness.newPage();
  if (size) await page.setViewportSize(size);
  await signIn(page, account.email, account.password);
  await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
  await page.evaluate(() => (location.hash = '#/papers'));
  await page.getByRole('heading', { name: /^Sua biblioteca/ }).waitFor({ timeout: 15_000 });
  return page;
}

async function uploadDemo(page: Page) {
  await page.locator('#papers-file').setInputFiles({ name: demo.filename, mimeType: 'application/pdf', buffer: demo.bytes });
  await page.getByRole('heading', { name: demo.title, level: 2 }).waitFor({ timeout: 30_000 });
}

/** A new account's reading room of the demo paper, at its first page. */
async function openRoom(): Promise<{ account: TestAccount; page: Page }> {
  const account = await harness.signUpViaApi();
  const page = await openPapers(account);
  await uploadDemo(page);
  await page.getByRole('button', { name: 'Estudar com o Professor no PDF' }).click();
  await page.getByRole('img', { name: 'Página 1 do PDF' }).waitFor({ timeout: 20_000 });
  return { account, page };
}

const savedMarks = async (account: TestAccount) => {
  const [paper] = (await harness.api('GET', '/paper-reviews', { token: account.token })).body;
  return (await harness.api('GET', `/paper-reviews/${paper.id}`, { token: account.token })).body.user_annotations;
};

describe('paper room in the browser', () => {
  it('uploads a PDF, plays the lecture with its marks, zooms into a passage and keeps a highlight across a reload', async () => {
    const account = await harness.signUpViaApi();
    const page = await openPapers(account);
    await uploadDemo(page);
    await page.getByText('Roteiro da Aula (3 seções · 9 passos no PDF)').waitFor();
    expect(await seriousViolations(page, '.papers-page')).toEqual([]);

    await page.getByRole('button', { name: 'Estudar com o Professor no PDF' }).click();
    await page.waitForFunction(() => /^#\/papers\/.+/.test(location.hash));
    await page.getByRole('img', { name: 'Página 1 do PDF' }).waitFor({ timeout: 20_000 });

    // Two lecture steps, each with the Professor's mark on the page.
    await page.getByRole('button', { name: 'Dar Play na Aula' }).click();
    await page.locator('.pdf-pmark[data-mark-kind="highlight"]').waitFor();
    await page.getByText(/· Passo 1\/9$/).waitFor();
    await page.getByRole('button', { name: 'Próximo passo da aula' }).click();
    await page.getByText(/· Passo 2\/9$/).waitFor();
    await page.locator('.pdf-pmark[data-mark-kind="underline"]').waitFor();
    expect(await page.locator('.pdf-pmark[data-mark-kind="highlight"]').count()).toBe(0);
    await page.getByRole('button', { name: /^(Pausar Aula|Carregando voz\.\.\.)$/ }).click();
    await page.getByRole('button', { name: 'Dar Play na Aula' }).waitFor();

    // A passage selected in the explanation opens a cognitive zoom.
    await page.locator('.papers-article .papers-takeaway').evaluate((element) => {
      const range = document.createRange();
      range.selectNodeContents(element);
      document.getSelection()!.removeAllRanges();
      document.getSelection()!.addRange(range);
    });
    await page.getByRole('button', { name: 'Dar Zoom Cognitivo neste trecho' }).click();
    await page.getByText('Profundidade 1').waitFor({ timeout: 15_000 });
    await page.getByRole('button', { name: /^Ver marcação no PDF \(Pág\. 1\)$/ }).waitFor();
    await page.locator('.pdf-pmark[data-mark-kind="box"]').first().waitFor();

    // A highlight dragged over the first paragraph is saved and comes back after a reload.
    await page.getByRole('button', { name: 'Grifar' }).click();
    const paragraph = page.getByRole('button', { name: /^Modelos de atenção/ });
    await paragraph.scrollIntoViewIfNeeded();
    // Drag inside the part of the paragraph the PDF view shows.
    const block = (await paragraph.boundingBox())!;
    const view = (await page.locator('.pdf-viewport').boundingBox())!;
    const left = Math.max(block.x, view.x) + 8;
    const right = Math.min(block.x + block.width, view.x + view.width) - 8;
    await page.mouse.move(left, block.y + block.height * 0.2);
    await page.mouse.down();
    await page.mouse.move(right, block.y + block.height * 0.8, { steps: 4 });
    await page.mouse.up();
    await page.locator('.pdf-umark--highlight').waitFor();
    await expect.poll(() => savedMarks(account)).toMatchObject([{ kind: 'highlight', page: 1, color: '#f3b34c', text: expect.stringContaining('Modelos de atenção') }]);

    await page.reload();
    await page.getByRole('img', { name: 'Página 1 do PDF' }).waitFor({ timeout: 20_000 });
    await page.locator('.pdf-umark--highlight').waitFor();

    expect(await seriousViolations(page, '.papers-room')).toEqual([]);
  });

  it('marks and zooms a paragraph clicked with the mouse, and opens the raw PDF from an address of its own', async () => {
    const { account, page } = await openRoom();
    const paragraph = page.getByRole('button', { name: /^Modelos de atenção/ });
    // A person's click: press and release over the paragraph, inside the part the PDF view shows.
    const clickParagraph = async () => {
      await paragraph.scrollIntoViewIfNeeded();
      const block = (await paragraph.boundingBox())!;
      const view = (await page.locator('.pdf-viewport').boundingBox())!;
      const x = (Math.max(block.x, view.x) + Math.min(block.x + block.width, view.x + view.width)) / 2;
      await page.mouse.click(x, block.y + block.height / 2);
    };
    await page.getByRole('group', { name: 'Ferramenta' }).getByRole('button', { name: 'Grifar' }).click();
    await clickParagraph();
    await page.locator('.pdf-umark--highlight').waitFor({ timeout: 5_000 });
    await page.getByRole('button', { name: 'Sublinhar' }).click();
    await clickParagraph();
    await page.locator('.pdf-umark--underline').waitFor({ timeout: 5_000 });
    await expect
      .poll(() => savedMarks(account))
      .toMatchObject([
        { kind: 'highlight', text: expect.stringContaining('Modelos de atenção') },
        { kind: 'underline', text: expect.stringContaining('Modelos de atenção') },
      ]);
    await page.getByRole('group', { name: 'Ferramenta' }).getByRole('button', { name: 'Zoom Cognitivo' }).click();
    await clickParagraph();
    await page.getByText('Profundidade 1').waitFor({ timeout: 15_000 });

    const opened = page.context().waitForEvent('page');
    await page.getByRole('button', { name: 'PDF bruto' }).click();
    const pdf = await opened;
    expect(pdf.url()).toMatch(/^blob:/);
    expect(await page.evaluate(() => performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname).filter((path) => path.endsWith('/pdf-link')))).toEqual([]);
    expect(harness.hostRecords(page.context()).filter((record) => record.command === 'open_url')).toEqual([]);
    expect(await seriousViolations(page, '.papers-room')).toEqual([]);
  });

  it('keeps a long stroke and a long note within what the service stores, so the marks after them are saved too', async () => {
    const { account, page } = await openRoom();
    const tools = page.getByRole('group', { name: 'Ferramenta' });

    // A stroke of 4,500 pointer samples, more than one stored mark holds.
    await tools.getByRole('button', { name: 'Escrever' }).click();
    await page.setViewportSize({ width: 1280, height: 1400 });
    await page.locator('.pdf-viewport').scrollIntoViewIfNeeded();
    const view = (await page.locator('.pdf-viewport').boundingBox())!;
    await page.mouse.move(view.x + 40, view.y + 60);
    await page.mouse.down();
    // Moves as fast as the page takes them (one CDP move waits for a frame): each after the page has drawn the last.
    await page.locator('.pdf-page').evaluate(async (surface, [x0, y0, x1, y1, count]) => {
      const channel = new MessageChannel();
      const settle = () => new Promise((done) => ((channel.port1.onmessage = done), channel.port2.postMessage(0)));
      for (let i = 1; i <= count; i += 1) {
        const at = { clientX: x0 + ((x1 - x0) * i) / count, clientY: y0 + ((y1 - y0) * i) / count };
        surface.dispatchEvent(new PointerEvent('pointermove', { ...at, pointerId: 1, pointerType: 'mouse', buttons: 1, bubbles: true }));
        await settle();
      }
    }, [view.x + 40, view.y + 60, view.x + view.width - 40, view.y + 200, 4500]);
    await page.mouse.up();
    // Saved as two marks the service keeps, the second taking up where the first ends.
    await expect.poll(async () => (await savedMarks(account)).map((mark: { kind: string }) => mark.kind), { timeout: 15_000 }).toEqual(['ink', 'ink']);
    const [first, second] = await savedMarks(account);
    expect(first.points).toHaveLength(4000);
    expect(first.points.length + second.points.length).toBeGreaterThan(4500);
    expect(second.points[0]).toEqual(first.points.at(-1));

    // The note field stops at the limit and says so near the end.
    await tools.getByRole('button', { name: 'Anotar' }).click();
    await page.mouse.click(view.x + 120, view.y + 300);
    const note = page.getByRole('textbox', { name: 'Nota na margem' });
    await note.fill('n'.repeat(3700));
    await page.getByText('3.700 / 4.000').waitFor();
    await note.press('End');
    await note.pressSequentially('fim da nota'.repeat(40));
    expect((await note.inputValue()).length).toBe(4000);
    await page.getByText('4.000 / 4.000').waitFor();
    expect(await seriousViolations(page, '.pdf-notebar')).toEqual([]);
    await note.press('Enter');

    // And a highlight after them is saved as well.
    await tools.getByRole('button', { name: 'Grifar' }).click();
    const paragraph = page.getByRole('button', { name: /^Modelos de atenção/ });
    await paragraph.scrollIntoViewIfNeeded();
    const block = (await paragraph.boundingBox())!;
    await page.mouse.click(block.x + 20, block.y + block.height / 2);
    await expect.poll(async () => (await savedMarks(account)).map((mark: { kind: string }) => mark.kind), { timeout: 15_000 }).toEqual(['ink', 'ink', 'note', 'highlight']);
    expect((await savedMarks(account))[2].text).toHaveLength(4000);
  });

  it('works at 360×600 with the keyboard alone: opens the room and marks a paragraph', async () => {
    const account = await harness.signUpViaApi();
    const page = await openPapers(account, { width: 360, height: 600 });
    await uploadDemo(page);
    const read = page.getByRole('button', { name: 'Estudar com o Professor no PDF' });
    await read.focus();
    await page.keyboard.press('Enter');
    await page.getByRole('img', { name: 'Página 1 do PDF' }).waitFor({ timeout: 20_000 });
    await page.getByRole('button', { name: 'Sublinhar' }).focus();
    await page.keyboard.press('Enter');
    await page.getByRole('button', { name: /^Modelos de atenção/ }).focus();
    await page.keyboard.press('Enter');
    await page.locator('.pdf-umark--underline').waitFor();
    await expect.poll(() => savedMarks(account)).toMatchObject([{ kind: 'underline', text: expect.stringContaining('Modelos de atenção') }]);
    expect(await seriousViolations(page, '.papers-room')).toEqual([]);
  });
});
