import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { freePort } from '../../support/free-port';
import { launchLocalService, type LaunchedService } from '../../../service/test-support/launch-local-service';
import { WebDriverSession } from './webdriver';
import { run, startXSession, waitFor, type XSession } from './x-session';

const REPO = resolve(fileURLToPath(new URL('.', import.meta.url)), '../../..');
/** The program under test: the test build (ORVEL_TEST_BUILD=ON ./scripts/build), unless the test run names another one. */
const BINARY = process.env.ORVEL_HOST_BINARY ?? resolve(REPO, 'build/orvel');
/** The built-in service address of local builds; the program has no way to be pointed elsewhere. */
const SERVICE_PORT = 8787;

export interface RealHost {
  x: XSession;
  /** The session driving the program that runs now (a new one after `restartAfterKill`). */
  readonly driver: WebDriverSession;
  apiBase: string;
  api(method: string, path: string, options?: { token?: string; body?: unknown }): Promise<{ status: number; body: any }>;
  /** Kills the program with SIGKILL, as a crash would, and starts it again on the same display, bus and home. */
  restartAfterKill(): Promise<{ killed: number; started: number }>;
  stop(): Promise<void>;
}

interface DrivenProgram {
  session: WebDriverSession;
  /** The program's own process, started by WebKitWebDriver. */
  programPid(): Promise<number>;
  stop(): Promise<void>;
}

/** A file laid over another for the program alone: `source` is seen at `target`. */
export interface BindMount {
  source: string;
  target: string;
}

/**
 * WebKitWebDriver on a free port, and the program started by it. With bind mounts both run in a
 * private mount namespace of their own (the test runs as root inside `unshare -n`), so the files
 * laid over, such as /etc/hosts, change nothing outside it.
 */
async function driveProgram(env: NodeJS.ProcessEnv, mounts: BindMount[] = []): Promise<DrivenProgram> {
  const driverPort = await freePort();
  const driverArgs = [`--port=${driverPort}`];
  // sh -c SCRIPT NAME ARGS…: the mounts' paths arrive as $1, $2, … and are never parsed by the shell.
  const mountScript = mounts.map((_, index) => `mount --bind "$${2 * index + 1}" "$${2 * index + 2}"`);
  const [command, ...args] =
    mounts.length === 0
      ? ['/usr/bin/WebKitWebDriver', ...driverArgs]
      : [
          'unshare', '--mount', '--propagation', 'private',
          'sh', '-c', [...mountScript, `exec /usr/bin/WebKitWebDriver ${driverArgs.join(' ')}`].join(' && '),
          'driver', ...mounts.flatMap((mount) => [mount.source, mount.target]),
        ];
  const driver: ChildProcess = spawn(command, args, { env, stdio: 'ignore' });
  const stopDriver = () =>
    new Promise<void>((done) => {
      if (driver.exitCode !== null) return done();
      driver.on('exit', () => done());
      driver.kill('SIGTERM');
    });
  try {
    const driverUrl = `http://127.0.0.1:${driverPort}`;
    await waitFor(async () => ((await fetch(`${driverUrl}/status`)).ok ? true : undefined), 'WebKitWebDriver');
    const session = await WebDriverSession.create(driverUrl, {
      'webkitgtk:browserOptions': { binary: BINARY, args: [] },
    });
    const programPid = async () => {
      const { stdout } = await run('ps', ['-o', 'pid=,args=', '--ppid', String(driver.pid)], env);
      const line = stdout.split('\n').find((entry) => entry.includes(BINARY));
      if (!line) throw new Error('the program is not running under WebKitWebDriver');
      return Number(line.trim().split(/\s+/)[0]);
    };
    return {
      session,
      programPid,
      stop: async () => {
        await session.close();
        await stopDriver();
      },
    };
  } catch (error) {
    await stopDriver();
    throw error;
  }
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
export async function startRealHost({ programEnv = {}, bindMounts = [] }: { programEnv?: NodeJS.ProcessEnv; bindMounts?: BindMount[] } = {}): Promise<RealHost> {
  if (!existsSync(BINARY)) throw new Error(`no test build of the program at ${BINARY}: run ORVEL_TEST_BUILD=ON ./scripts/build first`);
  if ((await portAnswer(SERVICE_PORT)) === 'taken') {
    throw new Error(`port ${SERVICE_PORT} is taken: the real-host tests need the built-in service address; run them in a network of their own (scripts/private-network npx vitest run --project e2e e2e/host) or stop ./run first`);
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

    const env = { ...x.env, ...programEnv };
    let program = await driveProgram(env, bindMounts);
    stops.push(() => program.stop());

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
    const restartAfterKill = async () => {
      const pid = await program.programPid();
      process.kill(pid, 'SIGKILL');
      // Gone, or a zombie its parent has not reaped yet.
      await waitFor(async () => (/^\s*(Z.*)?$/.test((await run('ps', ['-o', 'stat=', '-p', String(pid)], env)).stdout) ? true : undefined), 'the killed program to end');
      await program.stop();
      program = await driveProgram(env, bindMounts);
      return { killed: pid, started: await program.programPid() };
    };
    return {
      x,
      get driver() {
        return program.session;
      },
      apiBase,
      api,
      restartAfterKill,
      stop,
    };
  } catch (error) {
    await stop();
    throw error;
  }
}
