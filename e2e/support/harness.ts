import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import { launchLocalService } from '../../service/test-support/launch-local-service';
import { createApiClient, type ApiCall } from '../../service/test-support/api-client';
import { serveDist } from './static-server';

const HERE = fileURLToPath(new URL('.', import.meta.url));
const REPO = resolve(HERE, '../..');
const BRIDGE = resolve(HERE, 'test-bridge.js');
const BUILT_IN_SERVICE_BASE: string = JSON.parse(readFileSync(resolve(REPO, 'build-settings.json'), 'utf8')).serviceBaseUrl;

// Debian's Chromium, never a downloaded one; Playwright gives each launch a fresh --user-data-dir.
// WebGL is off: software rendering takes about a second per tesseract frame here, so the app runs
// on the scene's no-3D path; the scene's own rendering is tested against its fixture page.
const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-3d-apis',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

export type TestAccount = { token: string; user_id: string; email: string; name: string; password: string };
export type HostRecord = { kind: 'call' | 'notification' | 'focus-widget' | 'focus-action'; [field: string]: unknown };

export type Harness = {
  /** The service's root (http://127.0.0.1:N) and its REST base (…/api/v1). */
  serviceUrl: string;
  apiBase: string;
  /** The document's address on the interface's own loopback origin. */
  appUrl: string;
  browser: Browser;
  /** A page with the test bridge, in a fresh browser context unless one is given; `window: "focus"` marks a focus window. */
  newPage(options?: { context?: BrowserContext; window?: 'main' | 'focus'; path?: string }): Promise<Page>;
  newContext(): Promise<BrowserContext>;
  /** What the bridge did in a context, across reloads and windows: calls, notifications, focus-window changes. */
  hostRecords(context: BrowserContext): HostRecord[];
  api: ApiCall;
  signUpViaApi(account?: Partial<Pick<TestAccount, 'email' | 'name' | 'password'>>): Promise<TestAccount>;
  /** Makes the service refuse a token from now on (its streams receive "auth-expired"). */
  expireToken(token: string): Promise<void>;
  stop(): Promise<void>;
};

let accountCount = 0;

/** Sends a host event ("focus-widget:action", "window:focus-changed") to the page, as the host would. */
export async function emitHostEvent(page: Page, event: string, payload: unknown): Promise<void> {
  await page.evaluate(([name, value]) => (window as any).__ORVEL_TEST__.emit(name, value), [event, payload] as const);
}

/**
 * Starts the local service on a free port with a fresh database, serves the interface and opens Chromium.
 * The interface is web-dist/ unless the test gives a folder (or ORVEL_E2E_DIST names one). `webgl`
 * leaves WebGL on (software rendered), for benchmarks that compare the scene with the real program.
 */
export async function startHarness(options: { dist?: string; serviceArgs?: string[]; webgl?: boolean } = {}): Promise<Harness> {
  const cleanups: (() => Promise<unknown>)[] = [];
  const stop = async () => {
    for (const cleanup of cleanups.splice(0).reverse()) await cleanup().catch(() => undefined);
  };
  try {
    const service = launchLocalService(['--port', '0', '--test-controls', ...(options.serviceArgs ?? [])]);
    cleanups.push(() => service.stop());
    const serviceUrl = await service.ready;
    const apiBase = `${serviceUrl}/api/v1`;
    const dist = options.dist ?? process.env.ORVEL_E2E_DIST ?? resolve(REPO, 'web-dist');
    const site = await serveDist(dist, { from: BUILT_IN_SERVICE_BASE, to: apiBase });
    cleanups.push(() => site.close());
    const args = options.webgl ? CHROMIUM_ARGS.filter((arg) => arg !== '--disable-3d-apis') : CHROMIUM_ARGS;
    const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args, headless: true });
    cleanups.push(() => browser.close());
    return harnessOn(serviceUrl, site.origin, browser, stop);
  } catch (error) {
    await stop();
    throw error;
  }
}

function harnessOn(serviceUrl: string, appOrigin: string, browser: Browser, stop: () => Promise<void>): Harness {
  const apiBase = `${serviceUrl}/api/v1`;
  const records = new WeakMap<BrowserContext, HostRecord[]>();

  const newContext = async () => {
    const context = await browser.newContext();
    const log: HostRecord[] = [];
    records.set(context, log);
    await context.exposeBinding('__orvelHostRecord', (_source, entry: HostRecord) => {
      log.push(entry);
    });
    await context.addInitScript({ path: BRIDGE });
    return context;
  };

  const api = createApiClient(apiBase);

  return {
    serviceUrl,
    apiBase,
    appUrl: `${appOrigin}/index.html`,
    browser,
    newContext,
    async newPage({ context, window = 'main', path = '/index.html' } = {}) {
      const page = await (context ?? (await newContext())).newPage();
      if (window === 'focus') await page.addInitScript(() => ((window as { __ORVEL_WINDOW__?: string }).__ORVEL_WINDOW__ = 'focus'));
      await page.goto(appOrigin + path);
      return page;
    },
    hostRecords: (context) => records.get(context) ?? [],
    api,
    async signUpViaApi(account = {}) {
      accountCount += 1;
      const input = {
        email: account.email ?? `pessoa${accountCount}.${Date.now()}@example.org`,
        name: account.name ?? 'Pessoa de Teste',
        password: account.password ?? 'senha-de-teste',
      };
      const answer = await api('POST', '/auth/signup', { body: input });
      if (answer.status !== 201) throw new Error(`sign-up refused: ${answer.status} ${JSON.stringify(answer.body)}`);
      return { ...answer.body, password: input.password };
    },
    async expireToken(token) {
      const answer = await api('POST', '/test-controls/expire-token', { body: { token } });
      if (answer.status !== 204) throw new Error(`could not expire the token: ${answer.status}`);
    },
    stop,
  };
}
