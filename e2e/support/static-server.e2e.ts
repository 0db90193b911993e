import { connect } from 'node:net';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { serveDist, type StaticSite } from './static-server';

const FIXTURE = resolve(fileURLToPath(new URL('.', import.meta.url)), 'fixtures/bridge-page');
let site: StaticSite;
beforeAll(async () => {
  site = await serveDist(FIXTURE, { from: 'http://127.0.0.1:8787/api/v1', to: 'http://127.0.0.1:1234/api/v1' });
});
afterAll(() => site.close());

describe('static site of the harness', () => {
  it('serves scripts with their type and the test service address in place of the built-in one', async () => {
    const answer = await fetch(`${site.origin}/probe.js`);
    expect(answer.headers.get('content-type')).toMatch(/^text\/javascript/);
    expect(await answer.text()).toContain("'http://127.0.0.1:1234/api/v1'");
  });

  it('answers unknown paths with the document, as the asset store does', async () => {
    const answer = await fetch(`${site.origin}/study/abc/licao`);
    expect(answer.headers.get('content-type')).toMatch(/^text\/html/);
    expect(await answer.text()).toContain('<script src="/probe.js">');
  });

  it('never serves a file outside its folder', async () => {
    // Sent raw: a fetch would normalise the dots away before they reach the server.
    const socket = connect(Number(new URL(site.origin).port), '127.0.0.1');
    socket.end('GET /..%2f..%2f..%2fpackage.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n');
    let answer = '';
    for await (const chunk of socket) answer += chunk;
    expect(answer).toMatch(/^HTTP\/1\.1 403/);
  });
});
