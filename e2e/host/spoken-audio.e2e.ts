import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { clickWhenReady, signUpAndSignIn, waitForElement, withText } from './support/app-steps';
import { startRealHost, type RealHost } from './support/real-host';
import { waitFor } from './support/x-session';
import { demoPaper } from '../../service/src/domain/papers/stand-in-papers';

// Spoken audio in the real web view: the WAV the service speaks must actually play there, since the
// assistant's read-aloud, the lesson narration and the paper lecture all rely on it. The program gets
// no sound output: every audio sink that reaches a device is ranked out, so the media pipeline falls
// back to a silent sink that still keeps the clock, and a developer's speakers stay quiet.

const CHAT = "//section[contains(concat(' ', normalize-space(@class), ' '), ' architect ')]";
const PLAY_LECTURE = "//button[normalize-space()='Dar Play na Aula']";

// Records every playback the page starts: whether it reached `playing` and whether its clock advanced.
const PLAYBACK_PROBE = `
  window.__playbacks = [];
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    const entry = { playing: false, advanced: false, error: null };
    window.__playbacks.push(entry);
    this.addEventListener('playing', () => { entry.playing = true; });
    this.addEventListener('timeupdate', () => { if (this.currentTime > 0) entry.advanced = true; });
    this.addEventListener('error', () => { entry.error = this.error ? this.error.code + ' ' + this.error.message : 'error'; });
    return play.call(this).catch((error) => { entry.error = String(error); throw error; });
  };
`;

interface Playback {
  playing: boolean;
  advanced: boolean;
  error: string | null;
}

const NO_SOUND_OUTPUT = ['pulsesink', 'pipewiresink', 'alsasink', 'jackaudiosink', 'oss4sink', 'osssink', 'openalsink'].map((sink) => `${sink}:NONE`).join(',');

let host: RealHost;
beforeAll(async () => {
  host = await startRealHost({ programEnv: { GST_PLUGIN_FEATURE_RANK: [process.env.GST_PLUGIN_FEATURE_RANK, NO_SOUND_OUTPUT].filter(Boolean).join(',') } });
});
afterAll(() => host?.stop());

/** Waits for the newest playback the page started to play and advance, or to fail. */
async function newestPlayback(label: string): Promise<Playback> {
  return waitFor(async () => {
    const entry = await host.driver.execute<Playback | null>('return window.__playbacks.at(-1) ?? null;');
    return entry && (entry.error || (entry.playing && entry.advanced)) ? entry : undefined;
  }, label, 30_000);
}

describe('spoken audio in the real program', () => {
  let token: string;
  let userId: string;
  beforeAll(async () => {
    ({ token, user_id: userId } = await signUpAndSignIn(host, 'Voz Real'));
  });

  it("plays the service's spoken reply when an answer is read aloud", async () => {
    const { driver } = host;
    await driver.execute("location.hash = '#/architect';");
    await waitForElement(driver, `${CHAT}${withText('online')}`, 30_000);
    await driver.execute(PLAYBACK_PROBE);

    await driver.type(await waitForElement(driver, `${CHAT}//*[@placeholder='Escreva sua mensagem…']`), 'Resumo do board');
    await clickWhenReady(driver, `${CHAT}${withText('Enviar', 'button')}`);
    await clickWhenReady(driver, `${CHAT}${withText('ouvir', 'button')}`);

    expect(await newestPlayback('the reply to play')).toEqual({ playing: true, advanced: true, error: null });
  });

  it("plays a lesson's narration in the room's own player", async () => {
    const { driver } = host;
    const as = { token };
    const track = (await host.api('POST', `/study/tracks/${userId}`, { ...as, body: { title: 'Funções afins', topic: 'inclinação', level: 3, questions_per_lesson: 3 } })).body;
    await host.api('POST', `/study/tracks/by-id/${track.id}/lesson-generation`, { ...as, body: { idempotency_key: 'voz' } });
    await waitFor(async () => ((await host.api('GET', `/study/tracks/by-id/${track.id}/lesson-generation`, as)).body?.status === 'SUCCEEDED' ? true : undefined), 'the lesson to be written', 60_000);

    await driver.execute(`location.hash = '#/study/${track.id}';`);
    await clickWhenReady(driver, withText('Começar lição · 1ª', 'button'));
    await clickWhenReady(driver, withText('Preparar áudio', 'button'));
    await waitForElement(driver, "//p[starts-with(normalize-space(), 'Parte 1 de ')]", 60_000);
    // The part's audio arrives after the player shows; a press before it loads would be cut short.
    await waitFor(async () => ((await driver.execute<boolean>("return (document.querySelector('audio.narration__audio')?.readyState ?? 0) >= 1;")) ? true : undefined), 'the part to load', 30_000);
    await driver.execute(PLAYBACK_PROBE);
    // The player's own controls are drawn by the web view; a click on a stand-in button gives play()
    // the same user gesture a press on them would.
    await driver.execute(`
      const press = Object.assign(document.createElement('button'), { id: 'press-play', textContent: 'play' });
      press.style.cssText = 'position: fixed; top: 0; left: 0; z-index: 2147483647';
      press.addEventListener('click', () => document.querySelector('audio.narration__audio').play().catch(() => undefined));
      document.body.append(press);
    `);
    await clickWhenReady(driver, "//button[@id='press-play']");
    expect(await newestPlayback('the narration to play')).toEqual({ playing: true, advanced: true, error: null });
  });

  it("plays the lecture's voice over an uploaded paper", async () => {
    const { driver } = host;
    const paper = demoPaper();
    const form = new FormData();
    form.append('file', new Blob([paper.bytes], { type: 'application/pdf' }), paper.filename);
    const upload = await fetch(`${host.apiBase}/paper-reviews/upload`, { method: 'POST', headers: { Authorization: `Bearer ${token}` }, body: form });
    expect(upload.status).toBe(201);
    const { id } = (await upload.json()) as { id: string };

    await driver.execute(`location.hash = '#/papers/${id}';`);
    await waitForElement(driver, PLAY_LECTURE, 30_000);
    await driver.execute(PLAYBACK_PROBE);
    await clickWhenReady(driver, PLAY_LECTURE);
    expect(await newestPlayback('the lecture to play')).toEqual({ playing: true, advanced: true, error: null });
  });
});
