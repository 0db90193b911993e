import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { HOME_HEADING, signUpAndSignIn, waitForElement } from './support/app-steps';
import { startRealHost, type RealHost } from './support/real-host';

// A draft typed into the real program is still there after the program is killed with SIGKILL
// and started again: the session comes back from the keyring, the text from local storage.

const COMMAND_BAR = '//textarea[@data-command-bar-input]';

let host: RealHost;
const barText = () => host.driver.execute<string>(`return document.evaluate('${COMMAND_BAR}', document, null, 9, null).singleNodeValue.value;`);
beforeAll(async () => {
  host = await startRealHost();
});
afterAll(() => host?.stop());

describe('drafts in the real program', () => {
  it('keeps the unsent command typed just before a kill -9', async () => {
    await signUpAndSignIn(host, 'Rascunho Real');
    await host.driver.type(await waitForElement(host.driver, COMMAND_BAR), 'planeje minha tarde');
    expect(await barText()).toBe('planeje minha tarde');

    const { killed, started } = await host.restartAfterKill();
    expect(started).not.toBe(killed);
    await waitForElement(host.driver, HOME_HEADING, 45_000);
    await waitForElement(host.driver, COMMAND_BAR);
    expect(await barText()).toBe('planeje minha tarde');
  });
});
