import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { clickWhenReady, HOME_HEADING, signIn, waitForElement, withText } from './support/app-steps';
import { startRealHost, type RealHost } from './support/real-host';
import { waitFor } from './support/x-session';

// Spoken audio in the real web view: the WAV the service speaks must actually play there, since the
// assistant's read-aloud, the lesson narration and the paper lecture all rely on it. The program gets
// no sound output: every audio sink that reaches a device is ranked out, so the media pipeline falls
// back to a silent sink that still keeps the clock, and a developer's speakers stay quiet.

const PASSWORD = 'senha-de-teste';
const CHAT = "//section[contains(concat(' ', normalize-space(@class), ' '), ' architect ')]";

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

describe('spoken audio in the real program', () => {
  it("plays the service's spoken reply when an answer is read aloud", async () => {
    const { driver } = host;
    const email = `voz.${Date.now()}@example.org`;
    expect((await host.api('POST', '/auth/signup', { body: { email, name: 'Voz Real', password: PASSWORD } })).status).toBe(201);

    await signIn(driver, email, PASSWORD);
    // The first render after sign-in may be slow on a busy machine.
    await waitForElement(driver, HOME_HEADING, 45_000);
    await driver.execute("location.hash = '#/architect';");
    await waitForElement(driver, `${CHAT}${withText('online')}`, 30_000);
    await driver.execute(PLAYBACK_PROBE);

    await driver.type(await waitForElement(driver, `${CHAT}//*[@placeholder='Escreva sua mensagem…']`), 'Resumo do board');
    await clickWhenReady(driver, `${CHAT}${withText('Enviar', 'button')}`);
    await clickWhenReady(driver, `${CHAT}${withText('ouvir', 'button')}`);

    const playback = await waitFor(async () => {
      const entry = await driver.execute<Playback | null>('return window.__playbacks.at(-1) ?? null;');
      return entry && (entry.error || (entry.playing && entry.advanced)) ? entry : undefined;
    }, 'the reply to play', 30_000);
    expect(playback).toEqual({ playing: true, advanced: true, error: null });
  });
});
