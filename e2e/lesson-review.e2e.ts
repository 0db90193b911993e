import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startHarness, type Harness, type TestAccount } from './support/harness';
import { seriousViolations } from './support/accessibility';
import { signIn } from './support/session-steps';
import { writeLesson } from '../service/src/domain/study/lesson-writer';

// A whole day of study: read a lesson, listen to it faster, answer it, see the level move, then clear
// today's review with the keyboard alone.

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness({ serviceArgs: ['--job-step-ms', '100'] });
});
afterAll(() => harness?.stop());

const TRACK = { title: 'Funções afins', topic: 'inclinação e intercepto', level: 3, questions_per_lesson: 5 };

async function trackWithLesson(account: TestAccount) {
  const as = { token: account.token };
  const track = (await harness.api('POST', `/study/tracks/${account.user_id}`, { ...as, body: TRACK })).body;
  await harness.api('POST', `/study/tracks/by-id/${track.id}/lesson-generation`, { ...as, body: { idempotency_key: 'primeira' } });
  await expect
    .poll(async () => (await harness.api('GET', `/study/tracks/by-id/${track.id}/lesson-generation`, as)).body?.status, { timeout: 30_000 })
    .toBe('SUCCEEDED');
  // The service writes lessons deterministically: the same brief gives the same answer key.
  const key = writeLesson({ trackTitle: TRACK.title, topic: TRACK.topic, guidance: '', level: TRACK.level, ordinal: 1, questionCount: 5, sources: [] });
  return { trackId: track.id as string, key };
}

const audioState = (page: Page) =>
  page.locator('audio').evaluate((audio: HTMLAudioElement) => ({ rate: audio.playbackRate, playing: !audio.paused && audio.currentTime > 0, pitch: audio.preservesPitch }));

describe('a lesson and the review after it', () => {
  it('reads, listens at 1.5×, answers, sees the level move, and reviews the due items by keyboard', async () => {
    const account = await harness.signUpViaApi({ name: 'Lia Estudante' });
    const { trackId, key } = await trackWithLesson(account);
    await harness.api('POST', '/test-controls/study/review-item', {
      body: { user_id: account.user_id, kind: 'flashcard_fact', origin: 'doubt', track_id: trackId, payload: { front: 'O que é a inclinação?', back: 'Quanto $y$ muda por unidade de $x$ em cada coluna de $A_{m\\times n}$.' } },
    });
    const page = await harness.newPage();
    await signIn(page, account.email, account.password);
    await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
    await page.evaluate((id) => (location.hash = `#/study/${id}`), trackId);
    await page.getByRole('button', { name: 'Começar lição · 1ª' }).click({ timeout: 20_000 });

    const room = page.getByRole('region', { name: 'Sala da lição' });
    await room.getByText('NÍVEL 3/10 · LIÇÃO 1').waitFor();
    await room.getByRole('article', { name: key.title }).waitFor();
    await room.getByRole('button', { name: 'Preparar áudio' }).click();
    await room.getByText(/^Parte 1 de \d+$/).waitFor({ timeout: 60_000 });
    await room.getByLabel('Velocidade da aula').selectOption('1.5');
    await room.getByRole('button', { name: 'Próxima parte' }).waitFor();
    await page.locator('audio').focus();
    await page.locator('audio').evaluate((audio: HTMLAudioElement) => new Promise((resolve) => (audio.readyState >= 1 ? resolve(null) : audio.addEventListener('loadedmetadata', resolve, { once: true }))));
    await page.locator('audio').evaluate((audio: HTMLAudioElement) => audio.play());
    await expect.poll(() => audioState(page), { timeout: 15_000 }).toEqual({ rate: 1.5, playing: true, pitch: true });
    expect(await seriousViolations(page, '.study-page')).toEqual([]);

    // A narrow window keeps everything inside the room: the side column goes under the article.
    await page.setViewportSize({ width: 360, height: 600 });
    expect(await room.evaluate((element) => element.scrollWidth <= element.clientWidth + 1)).toBe(true);
    await page.setViewportSize({ width: 1280, height: 860 });
    await room.getByRole('button', { name: 'Ir para as 5 questões' }).click();
    // Four right and the last one wrong: 80% raises the level, and the miss goes to review.
    for (const [index, question] of key.questions.entries()) {
      await room.getByText(`QUESTÃO ${index + 1} DE 5`).waitFor();
      const choice = index < 4 ? question.answer_index : (question.answer_index + 1) % 4;
      await room.getByRole('group').getByRole('button').nth(choice).click();
      if (index < 4) await room.getByRole('button', { name: 'Próxima' }).click();
    }
    await room.getByRole('button', { name: 'Corrigir respostas' }).click();
    const banner = room.getByRole('region', { name: 'Resultado' });
    await banner.getByText('[ NÍVEL ACIMA ]').waitFor({ timeout: 15_000 });
    await banner.getByText('Nível 3 → 4/10: Rank D+. A próxima lição será mais dura.').waitFor();
    await banner.getByText('4/5').waitFor();
    await banner.getByText('80% de acerto').waitFor();
    await room.getByRole('button', { name: 'o gabarito está errado' }).waitFor();
    expect(await seriousViolations(page, '.study-page')).toEqual([]);

    await page.evaluate(() => (location.hash = '#/study/revisao'));
    const review = page.getByRole('region', { name: 'Revisão espaçada' });
    await review.getByText('O que é a inclinação?').waitFor({ timeout: 20_000 });
    await review.getByText('1 / 2').waitFor();
    await page.setViewportSize({ width: 360, height: 600 });
    await page.keyboard.press('Space');
    await review.getByText(/muda por unidade de/).waitFor();
    expect(await review.evaluate((element) => element.scrollWidth <= element.clientWidth + 1)).toBe(true);
    // An inline formula's box holds its slanted glyphs, so no scrollbar is drawn under one that fits its line.
    const tight = await review.locator('.study-math--inline').evaluateAll((formulas) =>
      formulas.filter((formula) => formula.scrollWidth > formula.clientWidth).map((formula) => formula.textContent),
    );
    expect(tight).toEqual([]);
    expect(await seriousViolations(page, '.study-page')).toEqual([]);
    await page.keyboard.press('3');
    await review.getByText('2 / 2').waitFor();
    await page.keyboard.press(String(((key.questions[4].answer_index + 1) % 4) + 1));
    await review.getByText('Escapou').waitFor();
    await review.getByText('Corrigido pelo servidor. Próxima revisão deste item amanhã.').waitFor();
    await page.keyboard.press('Enter');
    await review.getByText('Sessão encerrada.').waitFor();
    await review.getByText('2 item(ns) revisado(s) · 50% recuperado(s) · +2 pontos').waitFor();
    expect(await seriousViolations(page, '.study-page')).toEqual([]);
    expect((await harness.api('GET', '/study/review/stats', { token: account.token })).body).toEqual({ total: 2, due_today: 0 });
  });

  it('keeps the focus on the correction and shows no answered lesson as pending once the room closes', async () => {
    const account = await harness.signUpViaApi({ name: 'Rui Estudante' });
    const { trackId, key } = await trackWithLesson(account);
    // An address with no place to break, added after the lesson was written so its answers stay the same.
    const address = 'https://pt.wikipedia.org/wiki/Transforma%C3%A7%C3%A3o_linear_(matem%C3%A1tica)';
    await harness.api('POST', `/study/tracks/by-id/${trackId}/sources/url`, { token: account.token, body: { url: address } });
    const page = await harness.newPage();
    await page.setViewportSize({ width: 1280, height: 860 });
    await signIn(page, account.email, account.password);
    await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
    await page.evaluate((id) => (location.hash = `#/study/${id}`), trackId);
    await page.getByRole('button', { name: 'Começar lição · 1ª' }).click({ timeout: 20_000 });
    const room = page.getByRole('region', { name: 'Sala da lição' });
    // Escape stays inside the lesson room, so nothing around it promises that Escape leaves.
    await page.getByRole('button', { name: 'Voltar à estante', exact: true }).waitFor();
    expect(await page.getByText(/Esc volta/).count()).toBe(0);
    await room.getByRole('button', { name: 'Ir para as 5 questões' }).click();
    for (const [index, question] of key.questions.entries()) {
      await room.getByText(`QUESTÃO ${index + 1} DE 5`).waitFor();
      await room.getByRole('group').getByRole('button').nth(question.answer_index).click();
      if (index < 4) await room.getByRole('button', { name: 'Próxima' }).click();
    }
    await room.getByRole('button', { name: 'Corrigir respostas' }).focus();
    await page.keyboard.press('Enter');
    await room.getByRole('region', { name: 'Resultado' }).getByText('5/5').waitFor({ timeout: 15_000 });
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Resultado');

    // The side column of the reading stage: each concept name stays clear of its bar.
    await room.getByRole('button', { name: '01 Ler' }).click();
    const side = room.getByRole('complementary');
    await side.locator('.study-mastery li').first().waitFor();
    const overlaps = await side.locator('.study-mastery li').evaluateAll((rows) =>
      rows.filter((row) => {
        const text = document.createRange();
        text.selectNodeContents(row.children[0]);
        const name = text.getBoundingClientRect();
        const bar = row.children[1].getBoundingClientRect();
        return name.right > bar.left && name.left < bar.right && name.bottom > bar.top && name.top < bar.bottom;
      }).length,
    );
    expect(overlaps).toBe(0);
    // A long source address wraps inside the side column instead of widening it past the room.
    await side.getByText(address).waitFor();
    const spill = await room.evaluate((element) => {
      const edge = element.getBoundingClientRect().right;
      return [...element.querySelectorAll('aside *')].filter((child) => child.getBoundingClientRect().right > edge + 1).length;
    });
    expect(spill).toBe(0);
    // Scrolled down the lesson, the reading tools stick below the header, not under it.
    const stuck = await room.evaluate(async (element) => {
      let scroller = element.parentElement;
      while (scroller && scroller.scrollHeight <= scroller.clientHeight + 1) scroller = scroller.parentElement;
      scroller?.scrollBy(0, 700);
      await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      const header = element.querySelector('.lesson-header')!.getBoundingClientRect();
      const tools = element.querySelector('.lesson-tools')!.getBoundingClientRect();
      return { scrolled: (scroller?.scrollTop ?? 0) > 0, gap: Math.round(tools.top - header.bottom) };
    });
    expect(stuck).toEqual({ scrolled: true, gap: 0 });

    await room.getByRole('button', { name: '03 Resultado' }).click();
    await room.getByRole('button', { name: 'Voltar para Hoje' }).click();
    await page.getByRole('region', { name: 'Nenhuma lição pendente' }).waitFor({ timeout: 5_000 });
    expect(await page.getByRole('button', { name: /^Começar lição/ }).count()).toBe(0);
    expect(await page.getByRole('region', { name: 'Domínio por conceito' }).locator('.study-kicker').innerText()).toBe('DOMÍNIO POR CONCEITO árvore');
    expect(await seriousViolations(page, '.study-page')).toEqual([]);
  });

  it('fits a lesson that quotes a long source address into the smallest window', async () => {
    const account = await harness.signUpViaApi({ name: 'Ana Estreita' });
    const as = { token: account.token };
    const track = (await harness.api('POST', `/study/tracks/${account.user_id}`, { ...as, body: TRACK })).body;
    // The lesson names its sources, so this address with no place to break is in its text.
    const address = 'https://pt.wikipedia.org/wiki/Fun%C3%A7%C3%A3o_afim_(matem%C3%A1tica_elementar)';
    await harness.api('POST', `/study/tracks/by-id/${track.id}/sources/url`, { ...as, body: { url: address } });
    await expect.poll(async () => (await harness.api('GET', `/study/tracks/by-id/${track.id}/sources`, as)).body?.indexing, { timeout: 30_000 }).toBe(0);
    await harness.api('POST', `/study/tracks/by-id/${track.id}/lesson-generation`, { ...as, body: { idempotency_key: 'estreita' } });
    await expect
      .poll(async () => (await harness.api('GET', `/study/tracks/by-id/${track.id}/lesson-generation`, as)).body?.status, { timeout: 30_000 })
      .toBe('SUCCEEDED');
    const page = await harness.newPage();
    await page.setViewportSize({ width: 360, height: 600 });
    await signIn(page, account.email, account.password);
    await page.getByRole('heading', { level: 1, name: /^(Bom dia|Boa tarde|Boa noite)/ }).waitFor({ timeout: 20_000 });
    await page.evaluate((id) => (location.hash = `#/study/${id}`), track.id);
    await page.getByRole('button', { name: 'Começar lição · 1ª' }).click({ timeout: 20_000 });
    const room = page.getByRole('region', { name: 'Sala da lição' });
    await room.getByText(address).first().waitFor();
    // The text wraps the address, and the tools and figures keep to the room's width instead of pushing it sideways.
    await expect.poll(() => room.evaluate((element) => element.scrollWidth - element.clientWidth), { timeout: 5_000 }).toBeLessThanOrEqual(1);
  });
});
