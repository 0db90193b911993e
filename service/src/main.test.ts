import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { parseCliOptions } from './cli-options';
import { launchLocalService, LOCAL_SERVICE_SCRIPT as SCRIPT } from '../test-support/launch-local-service';

const dataDir = mkdtempSync(join(tmpdir(), 'orvel-service-test-'));
afterAll(() => rmSync(dataDir, { recursive: true, force: true }));

const login = (url: string, email: string, password: string) =>
  fetch(`${url}/api/v1/auth/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email, password }),
  });

describe('scripts/local-service', () => {
  it('prints one line when ready, seeds the demo once in its data folder and keeps it across restarts', async () => {
    const demo = { ORVEL_DEMO_EMAIL: 'demo@example.org', ORVEL_DEMO_PASSWORD: 'senha-da-demo' };
    const first = launchLocalService(['--port', '0', '--data', dataDir, '--seed', 'demo'], demo);
    const url = await first.ready;
    expect((await login(url, demo.ORVEL_DEMO_EMAIL, demo.ORVEL_DEMO_PASSWORD)).status).toBe(200);
    expect(await first.stop()).toBe(0);
    expect(first.output().stdout).toBe(`listening on ${url}\n`);

    // A second seeding with another password changes nothing: the account is created once.
    const second = launchLocalService(['--data', dataDir, '--seed', 'demo'], { ...demo, ORVEL_DEMO_PASSWORD: 'outra-senha' });
    const again = await second.ready;
    expect((await login(again, demo.ORVEL_DEMO_EMAIL, demo.ORVEL_DEMO_PASSWORD)).status).toBe(200);
    expect((await login(again, demo.ORVEL_DEMO_EMAIL, 'outra-senha')).status).toBe(401);
    await second.stop();
  }, 30_000);

  it('refuses to seed without a demo password, rather than inventing one', async () => {
    const run = launchLocalService(['--seed', 'demo'], { ORVEL_DEMO_PASSWORD: '' });
    expect(await run.exited).toBe(2);
    expect(run.output().stderr).toMatch(/ORVEL_DEMO_PASSWORD/);
  }, 30_000);
});

describe('a service whose starter is gone', () => {
  it('stops by itself', async () => {
    const starter = spawn('bash', ['-c', `${SCRIPT} --port 0 & wait`], { stdio: ['ignore', 'pipe', 'inherit'] });
    const url = await new Promise<string>((done) => {
      let text = '';
      starter.stdout.on('data', (chunk) => {
        text += chunk;
        const match = /listening on (\S+)/.exec(text);
        if (match) done(match[1]);
      });
    });
    expect((await fetch(`${url}/api/v1/auth/config`)).status).toBe(200);
    starter.kill('SIGKILL');
    await expect
      .poll(() => fetch(`${url}/api/v1/auth/config`).then(() => 'running', () => 'stopped'), { timeout: 15_000, interval: 250 })
      .toBe('stopped');
  }, 30_000);
});

describe('command-line options', () => {
  it.each([
    [[], { port: 0, testControls: false }],
    [['--port', '8787', '--data', '/tmp/x', '--seed', 'demo', '--test-controls'], { port: 8787, dataDir: '/tmp/x', seed: 'demo', testControls: true }],
    [['--port', 'abc'], { error: expect.stringMatching(/--port/) }],
    [['--port', '70000'], { error: expect.stringMatching(/--port/) }],
    [['--seed', 'everything'], { error: expect.stringMatching(/--seed/) }],
    [['--data'], { error: expect.stringMatching(/--data/) }],
    [['--verbose'], { error: expect.stringMatching(/--verbose/) }],
  ])('%j parses as %j', (args, expected) => {
    expect(parseCliOptions(args)).toEqual(expected);
  });
});
