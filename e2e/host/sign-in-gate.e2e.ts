import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { waitForElement, withText } from './support/app-steps';
import { startRealHost, type RealHost } from './support/real-host';

let host: RealHost;
beforeAll(async () => {
  host = await startRealHost();
});
afterAll(() => host?.stop());

describe('the real program', () => {
  it('serves its built document from the asset store and shows the sign-in gate', async () => {
    await waitForElement(host.driver, withText('Entre no tesseract'));
    expect(await host.driver.url()).toBe('orvel://app/index.html');
    expect(await host.driver.execute('return window.__ORVEL_WINDOW__ ?? null;')).toBeNull();
    expect(await host.driver.execute("return typeof window.__ORVEL_HOST__?.invoke;")).toBe('function');
  });
});
