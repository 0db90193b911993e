import { spawn } from 'node:child_process';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const HERE = fileURLToPath(new URL('.', import.meta.url));
export const LOCAL_SERVICE_SCRIPT = resolve(HERE, '../../scripts/local-service');

export type LaunchedService = {
  /** The service's root address once it printed its ready line. */
  ready: Promise<string>;
  exited: Promise<number | null>;
  stop(): Promise<number | null>;
  output(): { stdout: string; stderr: string };
};

/** Runs scripts/local-service as its users do, in its own process. */
export function launchLocalService(args: string[], env: Record<string, string> = {}): LaunchedService {
  const child = spawn(LOCAL_SERVICE_SCRIPT, args, { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
  let stdout = '';
  let stderr = '';
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const exited = new Promise<number | null>((done) => child.on('exit', (code) => done(code)));
  const ready = new Promise<string>((done, fail) => {
    child.stdout.on('data', (chunk) => {
      stdout += chunk;
      const match = /listening on (http:\/\/127\.0\.0\.1:\d+)\n/.exec(stdout);
      if (match) done(match[1]);
    });
    exited.then((code) => fail(new Error(`local service exited with ${code}: ${stderr}`)));
  });
  ready.catch(() => undefined); // callers that only wait for the exit need not handle it
  return {
    ready,
    exited,
    stop: async () => {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      return exited;
    },
    output: () => ({ stdout, stderr }),
  };
}
