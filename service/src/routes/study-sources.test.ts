import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startTestService, type Account, type TestService } from '../../test-support/service-fixture';
import { refusedAt } from '../../test-support/refusals';
import { openSse } from '../../test-support/sse-reader';
import { minimalPdf } from '../../test-support/minimal-pdf';
import { eventually, uploadSource } from '../../test-support/study-steps';
import { pageImage } from '../../test-support/page-image';

let service: TestService;
let user: Account;
let trackId: string;
beforeAll(async () => {
  service = await startTestService({ jobStepMs: 20 });
});
beforeEach(async () => {
  user = await service.signUp();
  trackId = (await call('POST', `/study/tracks/${user.user_id}`, { title: 'Logaritmos' })).body.id;
});
afterAll(() => service.close());

const call = (method: string, path: string, body?: unknown, token = user.token) => service.api(method, path, { token, body });
const sources = async () => (await call('GET', `/study/tracks/by-id/${trackId}/sources`)).body;
// Reading an image takes a second or more on a busy machine.
const OCR_MS = 30_000;
const settled = () => eventually(sources, (answer) => answer.indexing === 0, OCR_MS);
const PNG = Buffer.from('89504e470d0a1a0a0000000d49484452', 'hex');

describe('track sources', () => {
  it('takes the good file of two when the other upload fails, and indexes it through its states', async () => {
    const stream = await openSse(`${service.base}/events/stream?token=${encodeURIComponent(user.token)}`);
    try {
      const good = await uploadSource(service, user.token, trackId, 'notas.txt', 'Logaritmo é o expoente.\nMudança de base.');
      const empty = await uploadSource(service, user.token, trackId, 'vazio.txt', '');
      expect(good).toEqual({ status: 201, body: { source_id: expect.any(String), status: 'PROCESSING', title: 'notas.txt' } });
      expect(empty.status).toBe(422);
      expect(empty.body.detail).toBe('O arquivo está vazio.');
      const events: string[] = [];
      while (!events.includes('SOURCE_INDEXED')) {
        const frame = await stream.nextMessage(5000);
        if (!frame) break;
        const data = JSON.parse(frame.data);
        if (data.event_type === 'STUDY') events.push(data.event);
      }
      expect(events).toEqual(['SOURCE_ADDED', 'SOURCE_INDEXED']);
    } finally {
      stream.close();
    }
    expect(await settled()).toEqual({
      sources: [expect.objectContaining({ title: 'notas.txt', status: 'READY', kind: 'file', meta: { indexed_pages: 1 }, error: null })],
      indexing: 0,
      configured: true,
    });
  });

  it.each([
    ['a three-page PDF, its pages counted', 'apostila.pdf', minimalPdf(['Logaritmos', 'Mudanca de base', 'Juros']), { status: 'READY', meta: { indexed_pages: 3 } }],
    ['a long text, one page per 3000 characters', 'longo.md', 'logaritmo '.repeat(700), { status: 'READY', meta: { indexed_pages: 3 } }],
    ['a damaged image', 'foto.png', PNG, { status: 'ERROR', error: { message: 'A imagem não pôde ser lida.', action: expect.any(String) } }],
    ['a blank page from the canvas', 'Anotação.png', pageImage('', { dark: true }), { status: 'ERROR', error: { message: 'Nenhum texto foi reconhecido na imagem.', action: expect.any(String) } }],
    ['a file of no known kind', 'dados.bin', Buffer.from([0, 1, 2, 3, 0, 255]), { status: 'ERROR', error: { message: expect.stringContaining('Formato não suportado'), action: expect.any(String) } }],
    ['a damaged PDF', 'quebrado.pdf', Buffer.from('%PDF-1.4\nnada aqui'), { status: 'ERROR', error: { message: 'O PDF não pôde ser lido.', action: expect.any(String) } }],
  ])('indexes %s', async (_case, name, bytes, expected) => {
    await uploadSource(service, user.token, trackId, name, bytes);
    expect((await settled()).sources).toEqual([expect.objectContaining({ title: name, ...expected })]);
  }, OCR_MS);

  it.each([
    ['a page saved from the handwriting canvas', true],
    ['a photo of a printed page', false],
  ])('reads the words of %s', async (_case, dark) => {
    const image = pageImage('A mudança de base dos logaritmos permite calcular qualquer logaritmo.', { dark });
    await uploadSource(service, user.token, trackId, 'Anotação Logaritmos.png', image);
    const [source] = (await settled()).sources;
    expect(source).toMatchObject({ status: 'READY', meta: { indexed_pages: 1 }, error: null });
    const stored = service.db.prepare('SELECT extracted_text FROM study_sources WHERE id = ?').get(source.id) as { extracted_text: string };
    expect(stored.extracted_text).toMatch(/mudança de base dos logaritmos/);
  }, OCR_MS);

  it('says what to install when this computer cannot read images, and reads the page once it can', async () => {
    const page = pageImage('Juros compostos', { dark: true });
    const path = process.env.PATH;
    const log = vi.spyOn(console, 'log').mockImplementation(() => undefined);
    process.env.PATH = mkdtempSync(join(tmpdir(), 'no-tools-'));
    let failed;
    try {
      failed = (await uploadSource(service, user.token, trackId, 'Anotação.png', page)).body;
      expect((await settled()).sources).toEqual([
        expect.objectContaining({ status: 'ERROR', error: { message: expect.stringContaining('tesseract-ocr'), action: expect.stringContaining('tesseract-ocr-por') } }),
      ]);
      expect(log.mock.calls.flat().join('\n')).toContain('tesseract not found');
    } finally {
      process.env.PATH = path;
      log.mockRestore();
    }
    await call('POST', `/study/tracks/by-id/${trackId}/sources/${failed.source_id}/retry`);
    expect((await settled()).sources).toEqual([expect.objectContaining({ status: 'READY' })]);
  }, OCR_MS);

  it('retries a failed source through indexing again and removes a source from the track', async () => {
    const failed = (await uploadSource(service, user.token, trackId, 'foto.png', PNG)).body;
    await settled();
    const retried = await call('POST', `/study/tracks/by-id/${trackId}/sources/${failed.source_id}/retry`);
    expect(retried.body).toMatchObject({ source_id: failed.source_id, status: 'PROCESSING' });
    expect((await settled()).sources).toMatchObject([{ id: failed.source_id, status: 'ERROR' }]);
    expect((await call('DELETE', `/study/tracks/by-id/${trackId}/sources/${failed.source_id}`)).status).toBe(204);
    expect((await sources()).sources).toEqual([]);
  });

  it('refuses to retry a source that did not fail', async () => {
    const good = (await uploadSource(service, user.token, trackId, 'a.txt', 'texto')).body;
    await settled();
    expect((await call('POST', `/study/tracks/by-id/${trackId}/sources/${good.source_id}/retry`)).status).toBe(409);
    expect((await sources()).sources).toMatchObject([{ status: 'READY' }]);
  });

  it('indexes a web address and answers a second copy of it as already indexed', async () => {
    const url = 'https://example.org/logaritmos';
    expect((await call('POST', `/study/tracks/by-id/${trackId}/sources/url`, { url: `  ${url} ` })).body).toMatchObject({ status: 'PROCESSING', title: url });
    await settled();
    expect((await call('POST', `/study/tracks/by-id/${trackId}/sources/url`, { url })).body).toMatchObject({ status: 'READY', title: url });
    expect((await sources()).sources).toMatchObject([{ title: url, status: 'READY', meta: { indexed_pages: 1 } }]);
  });

  it.each([
    ['a blank address', { url: '  ' }, 'O endereço não pode ficar vazio.'],
    ['an address that is not on the web', { url: 'file:///etc/passwd' }, 'Informe um endereço completo que comece com http:// ou https://.'],
    ['a relative address', { url: 'pagina.html' }, 'Informe um endereço completo que comece com http:// ou https://.'],
    ['no address', {}, refusedAt('url')],
  ])('refuses %s with 422 and adds nothing', async (_case, body, detail) => {
    const answer = await call('POST', `/study/tracks/by-id/${trackId}/sources/url`, body);
    expect(answer.status).toBe(422);
    expect(answer.body.detail).toEqual(detail);
    expect((await sources()).sources).toEqual([]);
  });

  it('refuses an upload that is not a multipart form or lacks its file part', async () => {
    expect((await call('POST', `/study/tracks/by-id/${trackId}/sources`, { file: 'x' })).status).toBe(422);
    const form = new FormData();
    form.append('other', 'x');
    const response = await fetch(`${service.base}/study/tracks/by-id/${trackId}/sources`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${user.token}` },
      body: form,
    });
    expect(response.status).toBe(422);
    expect((await sources()).sources).toEqual([]);
  });

  it('keeps another account away from the track’s sources', async () => {
    const source = (await uploadSource(service, user.token, trackId, 'a.txt', 'texto')).body;
    await settled();
    const other = await service.signUp('Bia');
    const base = `/study/tracks/by-id/${trackId}/sources`;
    expect((await call('GET', base, undefined, other.token)).status).toBe(404);
    expect((await uploadSource(service, other.token, trackId, 'b.txt', 'intrusa')).status).toBe(404);
    expect((await call('POST', `${base}/url`, { url: 'https://example.org' }, other.token)).status).toBe(404);
    expect((await call('DELETE', `${base}/${source.source_id}`, undefined, other.token)).status).toBe(404);
    expect((await service.api('GET', base)).status).toBe(401);
    expect((await sources()).sources).toMatchObject([{ id: source.source_id, status: 'READY' }]);
  });
});
