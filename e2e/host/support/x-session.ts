import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

/** A private desktop for one real-host test: an X server, a session bus, a Secret Service and a notification daemon. */
export interface XSession {
  /** Environment for every process of the test: display, bus, and a fresh home. */
  env: NodeJS.ProcessEnv;
  home: string;
  /** Notify calls the daemon received, as logged by it. */
  notifications(): Promise<string[]>;
  stop(): Promise<void>;
}

const SCREEN = '1920x1080x24';
/** The login keyring's password; the keyring is made with it and unlocked at start. */
export const KEYRING_PASSWORD = 'orvel-test-keyring';

function firstLine(child: ChildProcess, stream: 'stdout' | 'stderr', what: string): Promise<string> {
  return new Promise((resolve, reject) => {
    let text = '';
    child[stream]!.on('data', (chunk) => {
      text += chunk;
      const end = text.indexOf('\n');
      if (end >= 0) resolve(text.slice(0, end).trim());
    });
    child.on('exit', (code) => reject(new Error(`${what} exited with ${code} before it was ready`)));
    child.on('error', reject);
  });
}

function stopChild(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const timer = setTimeout(() => child.kill('SIGKILL'), 3000);
    child.on('exit', () => {
      clearTimeout(timer);
      resolve();
    });
    child.kill('SIGTERM');
  });
}

/** Polls `probe` until it gives a value. */
export async function waitFor<T>(probe: () => Promise<T | undefined>, what: string, timeoutMs = 10_000): Promise<T> {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe().catch(() => undefined);
    if (value !== undefined) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/** Runs a tool to its end and returns its exit code and output. */
export function run(command: string, args: string[], env: NodeJS.ProcessEnv, input?: string): Promise<{ code: number | null; stdout: string }> {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { env, stdio: [input === undefined ? 'ignore' : 'pipe', 'pipe', 'ignore'] });
    let stdout = '';
    child.stdout!.on('data', (chunk) => (stdout += chunk));
    child.on('error', reject);
    child.on('exit', (code) => resolve({ code, stdout }));
    if (input !== undefined) {
      child.stdin!.on('error', () => undefined);
      child.stdin!.end(input);
    }
  });
}

/** Starts Xvfb, a session bus, an unlocked keyring and the notification daemon; everything stops with `stop`. */
export async function startXSession(): Promise<XSession> {
  const home = await mkdtemp(join(tmpdir(), 'orvel-host-e2e-'));
  const cleanups: (() => Promise<void>)[] = [];
  const children = { push: (child: ChildProcess) => cleanups.push(() => stopChild(child)) };
  const stop = async () => {
    for (const cleanup of cleanups.reverse()) await cleanup();
    await rm(home, { recursive: true, force: true });
  };
  try {
    const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', SCREEN, '-nolisten', 'tcp'], { stdio: ['ignore', 'pipe', 'ignore'] });
    children.push(xvfb);
    const display = `:${await firstLine(xvfb, 'stdout', 'Xvfb')}`;

    const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], { stdio: ['ignore', 'pipe', 'ignore'] });
    children.push(bus);
    const address = await firstLine(bus, 'stdout', 'dbus-daemon');

    const env: NodeJS.ProcessEnv = {
      ...process.env,
      DISPLAY: display,
      DBUS_SESSION_BUS_ADDRESS: address,
      HOME: home,
      XDG_DATA_HOME: join(home, '.local/share'),
      XDG_CONFIG_HOME: join(home, '.config'),
      XDG_CACHE_HOME: join(home, '.cache'),
      XDG_RUNTIME_DIR: home,
      NO_AT_BRIDGE: '1',
      GDK_BACKEND: 'x11',
    };
    delete env.WAYLAND_DISPLAY;

    // With a password and a fresh home the keyring creates and unlocks the login collection without prompting.
    const keyring = await run('gnome-keyring-daemon', ['--daemonize', '--unlock', '--components=secrets'], env, KEYRING_PASSWORD);
    if (keyring.code !== 0) throw new Error('gnome-keyring-daemon did not start');
    const keyringPid = /GNOME_KEYRING_PID=(\d+)/.exec(keyring.stdout)?.[1];
    if (keyringPid) cleanups.push(async () => {
      try {
        process.kill(Number(keyringPid), 'SIGTERM');
      } catch {
        // Already gone with its bus.
      }
    });

    const log = join(home, 'notifications.log');
    // Debian's python3 has dbusmock; another python3 first on PATH may not.
    const daemon = spawn('/usr/bin/python3', ['-m', 'dbusmock', '--template', 'notification_daemon', '-l', log], { env, stdio: 'ignore' });
    children.push(daemon);
    await waitFor(
      async () => ((await run('dbus-send', ['--session', '--print-reply', '--dest=org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus.NameHasOwner', 'string:org.freedesktop.Notifications'], env)).stdout.includes('true') ? true : undefined),
      'the notification daemon',
    );

    return {
      env,
      home,
      notifications: async () => (await readFile(log, 'utf8').catch(() => '')).split('\n').filter((line) => line.includes(' Notify ')),
      stop,
    };
  } catch (error) {
    await stop();
    throw error;
  }
}
