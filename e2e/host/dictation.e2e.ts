import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { clickWhenReady, signUpAndSignIn, waitForElement, withText } from './support/app-steps';
import { startRealHost, type RealHost } from './support/real-host';
import { waitFor } from './support/x-session';

// Dictation in the real program: the web view records from the microphone (WebKit's stand-in
// microphone of driven test builds, which also grant it without the host's question) through the
// media pipeline the machine has, and the field listens.

const CHAT = "//section[contains(concat(' ', normalize-space(@class), ' '), ' architect ')]";
// Counts the bytes of each slice the page's recorders deliver.
const RECORDING_PROBE = `
  window.__slices = [];
  const start = MediaRecorder.prototype.start;
  MediaRecorder.prototype.start = function (...args) {
    this.addEventListener('dataavailable', (event) => window.__slices.push(event.data.size));
    return start.apply(this, args);
  };
`;

let host: RealHost;
beforeAll(async () => {
  host = await startRealHost();
});
afterAll(() => host?.stop());

describe('dictation in the real program', () => {
  beforeAll(() => signUpAndSignIn(host, 'Ditado Real'));

  it("records from the microphone in the assistant's message field", async () => {
    const { driver } = host;
    await driver.execute("location.hash = '#/architect';");
    await waitForElement(driver, `${CHAT}${withText('online')}`, 30_000);
    await driver.execute(RECORDING_PROBE);
    await clickWhenReady(driver, `${CHAT}//button[@aria-label='Ditar mensagem' or @aria-label='Gravar para transcrever']`);

    await waitForElement(driver, `${CHAT}//button[@aria-label='Parar ditado' and @aria-pressed='true']`, 20_000);
    await waitFor(async () => ((await driver.execute<number[]>('return window.__slices;')).some((size) => size > 0) ? true : undefined), 'recorded audio');
    expect(await driver.findAll(`${CHAT}//*[@role='alert']`)).toEqual([]);
    await waitForElement(driver, `${CHAT}${withText('Pode falar · Whisper')}`);
  });

  it('forgets a refused microphone when the page asks, so the next use asks the person again', async () => {
    const { driver, x } = host;
    const settings = join(x.env.XDG_CONFIG_HOME!, 'orvel', 'settings.ini');
    const invoke = (command: string) =>
      driver.execute<string>(`return window.__ORVEL_HOST__.invoke(${JSON.stringify(command)}, {}).then(() => 'ok', (error) => 'fail: ' + error);`);
    expect(await invoke('reset_media_access')).toBe('ok');
    expect(await readFile(settings, 'utf8')).toMatch(/^\[host\]\nmicrophone=\n/m);
  });
});
