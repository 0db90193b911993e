import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { freePort } from '../../support/free-port';
import { launchLocalService, type LaunchedService } from '../../../service/test-support/launch-local-service';
import { WebDriverSession } from './webdriver';
import { startXSession, waitFor, type XSession } from './x-session';

const REPO = resolve(fileURLToPath(new URL('.', import.meta.url)), '../../..');
/** The program under test: the test build (ORVEL_TEST_BUILD=ON ./scripts/build), unless the test run names another one. */
const BINARY = process.env.ORVEL_HOST_BINARY ?? resolve(REPO, 'build/orvel');
/** The built-in service address of local builds; the program has no way to be pointed elsewhere. */
const SERVICE_PORT = 8787;

export interface RealHost {
  x: XSession;
  driver: WebDriverSession;
  apiBase: string;
  api(method: string, path: string, options?: { token?: string; body?: unknown }): Promise<{ status: number; body: any }>;
  stop(): Promise<void>;
}

function portAnswer(port: number): Promise<'free' | 'taken'> {
  return new Promise((done) => {
    const probe = createServer();
    probe.once('error', () => done('taken'));
    probe.listen(port, '127.0.0.1', () => probe.close(() => done('free')));
  });
}


/**
 * Starts the real program under WebKitWebDriver on a private X display and session bus, with the
 * local service on the built-in address. The release build cannot be driven: this needs a test build.
 * `programEnv` adds variables to the program's environment only.
 */
export async function startRealHost({ programEnv = {} }: { programEnv?: NodeJS.ProcessEnv } = {}): Promise<RealHost> {
  if (!existsSync(BINARY)) throw new Error(`no test build of the program at ${BINARY}: run ORVEL_TEST_BUILD=ON ./scripts/build first`);
  if ((await portAnswer(SERVICE_PORT)) === 'taken') {
    throw new Error(`port ${SERVICE_PORT} is taken: the real-host tests need the built-in service address free (stop ./run first)`);
  }
  const stops: (() => Promise<unknown>)[] = [];
  const stop = async () => {
    for (const step of stops.reverse()) await step().catch(() => undefined);
  };
  try {
    const x = await startXSession();
    stops.push(() => x.stop());

    const service: LaunchedService = launchLocalService(['--port', String(SERVICE_PORT), '--data', resolve(x.home, 'service')]);
    stops.push(() => service.stop());
    const apiBase = `${await service.ready}/api/v1`;

    const driverPort = await freePort();
    const driver: ChildProcess = spawn('/usr/bin/WebKitWebDriver', [`--port=${driverPort}`], { env: { ...x.env, ...programEnv }, stdio: 'ignore' });
    stops.push(
      () =>
        new Promise<void>((done) => {
          if (driver.exitCode !== null) return done();
          driver.on('exit', () => done());
          driver.kill('SIGTERM');
        }),
    );
    const driverUrl = `http://127.0.0.1:${driverPort}`;
    await waitFor(async () => ((await fetch(`${driverUrl}/status`)).ok ? true : undefined), 'WebKitWebDriver');
    const session = await WebDriverSession.create(driverUrl, {
      'webkitgtk:browserOptions': { binary: BINARY, args: [] },
    });
    stops.push(() => session.close());

    const api: RealHost['api'] = async (method, path, { token, body } = {}) => {
      const response = await fetch(apiBase + path, {
        method,
        headers: {
          ...(body === undefined ? {} : { 'Content-Type': 'application/json' }),
          ...(token ? { Authorization: `Bearer ${token}` } : {}),
        },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      const text = await response.text();
      return { status: response.status, body: text ? JSON.parse(text) : null };
    };
    return { x, driver: session, apiBase, api, stop };
  } catch (error) {
    await stop();
    throw error;
  }
}
