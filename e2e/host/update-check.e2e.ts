import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer, type Server } from 'node:https';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { clickWhenReady, signUpAndSignIn, waitForElement, withText } from './support/app-steps';
import { startRealHost, type RealHost } from './support/real-host';
import { waitFor } from './support/x-session';

// The update check of the real program against its built-in endpoints, answered on this machine:
// the program's own mount namespace sees a hosts file that sends both endpoints' names to loopback
// and a certificate bundle that trusts an authority made here. The first endpoint never answers, so
// the host gives it its whole 15 s; the second then announces a release.

const REPO = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const endpoints: string[] = JSON.parse(readFileSync(join(REPO, 'build-settings.json'), 'utf8')).updateEndpoints;
const [hanging, answering] = endpoints.map((address) => new URL(address).hostname);

let host: RealHost;
let server: Server;
let dir: string;
const asked: { host: string; at: number }[] = [];

function certificates(where: string) {
  const file = (name: string) => join(where, name);
  const openssl = (...args: string[]) => execFileSync('openssl', args, { stdio: 'ignore' });
  openssl('req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes', '-keyout', file('ca.key'), '-out', file('ca.pem'), '-days', '1', '-subj', '/CN=orvel test authority');
  openssl('req', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes', '-keyout', file('server.key'), '-out', file('server.csr'), '-subj', `/CN=${hanging}`);
  writeFileSync(file('server.ext'), `subjectAltName=DNS:${hanging},DNS:${answering}\nextendedKeyUsage=serverAuth\n`);
  openssl('x509', '-req', '-in', file('server.csr'), '-CA', file('ca.pem'), '-CAkey', file('ca.key'), '-CAcreateserial', '-out', file('server.pem'), '-days', '1', '-extfile', file('server.ext'));
  return { key: readFileSync(file('server.key')), cert: readFileSync(file('server.pem')), ca: file('ca.pem') };
}

/** Root that may make a mount namespace: the machine can lay the files over /etc for the program alone. */
function canIsolate(): boolean {
  if (process.getuid?.() !== 0) return false;
  try {
    execFileSync('unshare', ['--mount', 'true'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}
const isolated = canIsolate();
if (!isolated) console.warn('update-check: skipped, it needs root with mount namespaces (run it inside `unshare -n` as root)');

beforeAll(async () => {
  if (!isolated) return;
  dir = mkdtempSync(join(tmpdir(), 'orvel-updates-'));
  const { key, cert, ca } = certificates(dir);
  writeFileSync(join(dir, 'hosts'), `127.0.0.1 localhost ${hanging} ${answering}\n`);
  server = createServer({ key, cert }, (request, response) => {
    const name = (request.headers.host ?? '').split(':')[0];
    asked.push({ host: name, at: Date.now() });
    if (name === hanging) return; // never answers: the host's own timeout ends it
    response.writeHead(200, { 'Content-Type': 'application/json' }).end(
      JSON.stringify({
        version: '99.0.0',
        notes: 'Novidades',
        pub_date: '2027-01-01T10:00:00Z',
        platforms: { 'linux-x86_64': { url: `https://${answering}/releases/orvel`, signature: 'não usada antes de instalar' } },
      }),
    );
  });
  await new Promise<void>((done) => server.listen(443, '127.0.0.1', done));
  host = await startRealHost({
    bindMounts: [
      { source: join(dir, 'hosts'), target: '/etc/hosts' },
      { source: ca, target: '/etc/ssl/certs/ca-certificates.crt' },
    ],
  });
}, 60_000);

afterAll(async () => {
  await host?.stop();
  server?.closeAllConnections();
  await new Promise((done) => server?.close(done));
  if (dir) rmSync(dir, { recursive: true, force: true });
});

describe.skipIf(!isolated)('the update check in the real program', () => {
  it('waits through a first endpoint that hangs and shows the release the second one announces', async () => {
    // The start's own check (its footer is gone by now) runs its course first.
    await waitFor(async () => (asked.length >= 2 ? true : undefined), 'the first check to reach the second endpoint', 30_000);
    await signUpAndSignIn(host, 'Versão Vera');
    // The account menu's version footer checks on its own each time it is shown.
    asked.length = 0;
    const opened = Date.now();
    await clickWhenReady(host.driver, "//button[@title='Sua conta']");
    await waitForElement(host.driver, withText('Atualizar para v99.0.0', 'button'), 40_000);
    expect(asked.map((request) => request.host)).toEqual([hanging, answering]);
    // The host gave the first endpoint its whole time before it asked the second, and the page waited.
    expect(asked[1].at - asked[0].at).toBeGreaterThanOrEqual(14_500);
    expect(Date.now() - opened).toBeGreaterThanOrEqual(15_000);
  }, 90_000);
});
