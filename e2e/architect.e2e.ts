import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { signIn } from './support/session-steps';
import { seriousViolations } from './support/accessibility';

// The assistant conversation in Chromium against the real service and its scripted agent:
// a streamed answer with a tool panel, "Parar" mid-run, the sprint finalised from the board
// through the drawer, and an answer read aloud.

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

// Records every playback the page starts, and whether its audio actually advanced.
const PLAYBACK_PROBE = `
  window.__playbacks = [];
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    const entry = { rate: this.playbackRate, pitchKept: this.preservesPitch, advanced: false };
    window.__playbacks.push(entry);
    this.addEventListener('timeupdate', () => { if (this.currentTime > 0) entry.advanced = true; });
    return play.call(this);
  };
`;

async function openArchitect(account: TestAccount): Promise<Page> {
  const context = await harness.newContext();
  await context.addInitScript(PLAYBACK_PROBE);
  const page = await harness.newPage({ context });
  await signIn(page, account.email, account.password);
  await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
  await page.evaluate(() => (location.hash = '#/architect'));
  await page.getByText('online', { exact: true }).waitFor({ timeout: 20_000 });
  return page;
}

const conversation = (page: Page) => page.locator('section.architect').last();

async function ask(page: Page, text: string) {
  const field = conversation(page).getByRole('textbox', { name: 'Escreva sua mensagem' });
  await field.fill(text);
  await field.press('Enter');
}

describe('the assistant conversation in the browser', () => {
  it('streams answers with their tools, stops on request, finalises the sprint from the board and reads aloud', async () => {
    const account = await harness.signUpViaApi({ name: 'Arquiteta' });
    for (const [title, list] of [['Entregue', 'Done'], ['Pendente', 'To Do']]) {
      await harness.api('POST', '/board/cards', { token: account.token, body: { title, difficulty: 1, list } });
    }
    const page = await openArchitect(account);
    const chat = conversation(page);

    // A question answered by reading the board: the tool's panel, then the streamed text.
    await ask(page, 'Resumo do board');
    const panel = chat.getByRole('region', { name: 'Tarefas' });
    await panel.waitFor();
    await panel.getByText('Entregue').waitFor();
    await chat.getByText('Esse é o seu quadro agora.').waitFor();
    await chat.getByRole('button', { name: 'Enviar' }).waitFor();

    // A long answer stopped halfway keeps what arrived and offers to try again.
    await ask(page, 'Explique em detalhes como estudar');
    await chat.getByText(/Passo 1:/).waitFor();
    await chat.getByRole('button', { name: 'Parar', exact: true }).click();
    await chat.getByText('Interrompido por você.').waitFor();
    await chat.getByRole('button', { name: /Tentar de novo/ }).waitFor();
    expect(await chat.getByText(/Passo 12:/).count()).toBe(0);
    expect(await seriousViolations(page, 'section.architect')).toEqual([]);

    // Read aloud: real WAV audio from the service, played at the chosen speed with its pitch kept.
    await chat.getByRole('button', { name: 'Mais rápido' }).click();
    await chat.getByText('1.20×').waitFor();
    await chat.getByRole('button', { name: 'ouvir' }).first().click();
    await expect.poll(() => page.evaluate(() => (window as any).__playbacks.at(-1)), { timeout: 15_000 }).toMatchObject({
      rate: 1.2,
      pitchKept: true,
      advanced: true,
    });

    // From the board: "Finalizar sprint" asks the assistant in the drawer, whose tool finalises the
    // sprint for real; the SPRINT event refreshes the board behind it.
    await page.evaluate(() => (location.hash = '#/board'));
    const done = page.getByRole('region', { name: 'Coluna Done' });
    await done.getByText('Entregue').waitFor({ timeout: 20_000 });
    await page.getByRole('button', { name: /Finalizar sprint/ }).first().click();
    await page.getByRole('dialog').getByRole('button', { name: 'Finalizar sprint' }).click();
    const drawer = page.getByRole('complementary', { name: 'Conversa com o assistente' });
    const result = drawer.getByRole('region', { name: 'Finalizar sprint' });
    await result.getByText(/^✅ Sprint 1 finalizada: 1 tarefa/).waitFor({ timeout: 20_000 });
    await done.getByText('Entregue').waitFor({ state: 'detached', timeout: 10_000 });
    expect((await harness.api('GET', '/board/stats', { token: account.token })).body.sprints_finalized).toBe(1);
    await result.getByRole('button', { name: 'Abrir Tarefas' }).waitFor();
    expect(await seriousViolations(page, '.ov-assistant-drawer')).toEqual([]);
    await page.context().close();
  });

  it('says so when the full storage of the browser could not keep a turn', async () => {
    const account = await harness.signUpViaApi({ name: 'Armazena' });
    const page = await openArchitect(account);
    // Fill the origin's storage to the brim with one other key, as years of caches would.
    await page.evaluate(() => {
      let chunk = 'x'.repeat(1 << 20);
      let index = 0;
      while (chunk.length > 0) {
        try {
          localStorage.setItem(`enchimento-${index}`, chunk);
          index += 1;
        } catch {
          chunk = chunk.slice(0, Math.floor(chunk.length / 2));
        }
      }
    });
    await ask(page, 'Guarde esta pergunta longa '.repeat(20));
    const notice = conversation(page).getByRole('alert').filter({ hasText: 'O armazenamento do aparelho está cheio' });
    await notice.waitFor({ timeout: 15_000 });
    expect(await notice.textContent()).toBe(
      'O armazenamento do aparelho está cheio: a última mensagem desta conversa não foi guardada e se perde ao fechar o app. Apague conversas antigas para liberar espaço.',
    );
    expect(await seriousViolations(page, 'section.architect')).toEqual([]);
  });

  it('works at 360×600 with the keyboard alone', async () => {
    const account = await harness.signUpViaApi({ name: 'Estreita' });
    const page = await openArchitect(account);
    await page.setViewportSize({ width: 360, height: 600 });
    const chat = conversation(page);
    await chat.getByRole('button', { name: 'Conversas' }).focus();
    await page.keyboard.press('Enter');
    const list = page.getByRole('dialog', { name: 'Conversas' });
    await list.waitFor();
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter'); // "Nova conversa"
    await list.waitFor({ state: 'detached' });
    await chat.getByRole('textbox', { name: 'Escreva sua mensagem' }).focus();
    await page.keyboard.type('Status');
    await page.keyboard.press('Enter');
    await chat.getByRole('region', { name: 'Seu dia' }).waitFor();
    await chat.getByText('Esse é o seu dia até agora.').waitFor();
    expect(await seriousViolations(page, 'section.architect')).toEqual([]);
    await page.context().close();
  });
});
