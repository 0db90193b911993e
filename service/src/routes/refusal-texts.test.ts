import { describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { minimalPdf } from '../../test-support/minimal-pdf';
import { uploadSource } from '../../test-support/study-steps';

// Every refusal a person can reach from a page answers with one pt-BR sentence as `detail`,
// which the interface shows as it is (a list would read "Request failed").
const session = serviceWithFreshUser();
const { call } = session;
const long = (length: number) => 'a'.repeat(length);

type Setup = { card: string; project: string; track: string; user: string };
type Refusal = [name: string, method: string, path: (ids: Setup) => string, body: unknown, status: number, detail: string];

async function setUp(): Promise<Setup> {
  const card = (await call('POST', '/board/cards', { title: 'Alvo', difficulty: 1, list: 'To Do' })).body.card.id;
  const project = (await call('POST', '/projects', { name: 'Projeto' })).body.id;
  const track = (await call('POST', `/study/tracks/${session.user.user_id}`, { title: 'Álgebra' })).body.id;
  return { card, project, track, user: session.user.user_id };
}

const REFUSALS: Refusal[] = [
  ['a card title too long', 'POST', () => '/board/cards', { title: long(501), difficulty: 1, list: 'To Do' }, 422, 'O título do card pode ter no máximo 500 caracteres.'],
  ['a card description too long', 'PATCH', ({ card }) => `/board/cards/${card}`, { desc: long(100_000) }, 422, 'A descrição pode ter no máximo 16.384 caracteres.'],
  ['a label name too long', 'POST', ({ card }) => `/board/cards/${card}/labels`, { name: long(101) }, 422, 'O nome da etiqueta pode ter no máximo 100 caracteres.'],
  ['an empty project name', 'POST', () => '/projects', { name: '   ' }, 422, 'O nome do projeto não pode ficar vazio.'],
  ['a project name too long', 'PATCH', ({ project }) => `/projects/${project}`, { name: long(201) }, 422, 'O nome do projeto pode ter no máximo 200 caracteres.'],
  ['a task title too long', 'POST', ({ project }) => `/projects/${project}/tasks`, { title: long(501), difficulty: 1 }, 422, 'O título da tarefa pode ter no máximo 500 caracteres.'],
  ['a card that already is a task', 'POST', ({ project }) => `/projects/${project}/tasks/link`, 'linked twice', 409, 'Este card já é uma tarefa do projeto.'],
  ['a note title too long', 'POST', () => '/notes', { title: long(501) }, 422, 'O título da nota pode ter no máximo 500 caracteres.'],
  ['a note too long', 'POST', () => '/notes', { title: 'x', content: long(100_001) }, 422, 'O conteúdo da nota pode ter no máximo 100.000 caracteres.'],
  ['a track title too long', 'POST', ({ user }) => `/study/tracks/${user}`, { title: long(10_000) }, 422, 'O título da trilha pode ter no máximo 200 caracteres.'],
  ['an address not on the web', 'POST', ({ track }) => `/study/tracks/by-id/${track}/sources/url`, { url: 'ftp://exemplo.org/a' }, 422, 'Informe um endereço completo que comece com http:// ou https://.'],
  ['a tutor question too long', 'POST', () => '/teaching/ask', { track_id: 'x', question: long(4_001) }, 422, 'A pergunta pode ter no máximo 4.000 caracteres.'],
  ['a tutor request with nothing asked', 'POST', () => '/teaching/ask', { track_id: 'x', question: '  ' }, 422, 'Pergunte algo ou escolha um trecho.'],
  ['a zoom question too long', 'POST', () => '/paper-reviews/x/zoom', { excerpt: 'trecho', question: long(2_001) }, 422, 'A pergunta pode ter no máximo 2.000 caracteres.'],
  ['a zoom with nothing chosen', 'POST', () => '/paper-reviews/x/zoom', { question: 'por quê?' }, 422, 'Informe o trecho ou o conceito.'],
  ['a margin note too long', 'PATCH', () => '/paper-reviews/x/annotations', {
    user_annotations: [{ id: 'm1', page: 1, color: '#f3b34c', created_at: '2027-01-04T10:00:00.000Z', kind: 'note', rect: [0.1, 0.1, 0.2, 0.2], text: long(4_001) }],
  }, 422, 'A nota de margem pode ter no máximo 4.000 caracteres.'],
  ['an arXiv id that is none', 'POST', () => '/paper-reviews/arxiv', { arxiv: 'não é um id' }, 422, 'Informe um ID do arXiv (ex.: 1706.03762) ou o link da página do artigo.'],
  ['a memory correction too short', 'PUT', () => '/memories/x', { data: 'ok' }, 422, 'A correção precisa de ao menos 3 caracteres.'],
  ['a memory correction too long', 'PUT', () => '/memories/x', { data: long(2_001) }, 422, 'A correção pode ter no máximo 2.000 caracteres.'],
  ['a wish too long', 'POST', () => '/wishes/plan', { title: long(301) }, 422, 'O desejo pode ter no máximo 300 caracteres.'],
  ['a quest goal too long', 'POST', () => '/recurring/suggest', { goal: long(501) }, 422, 'O objetivo pode ter no máximo 500 caracteres.'],
  ['an empty refinement', 'POST', () => '/recurring/refine', { goal: 'Ler', feedback: '  ', previous_suggestions: [{}] }, 422, 'O feedback não pode ficar vazio.'],
  ['an access name too long', 'POST', () => '/integrations/mcp', { name: long(101), scopes: ['cards:read'] }, 422, 'O nome do acesso pode ter no máximo 100 caracteres.'],
];

async function upload(path: string, name: string, bytes: Buffer | string) {
  const form = new FormData();
  form.append('file', new Blob([bytes]), name);
  const response = await fetch(`${session.service.base}${path}`, { method: 'POST', headers: { Authorization: `Bearer ${session.user.token}` }, body: form });
  return { status: response.status, body: await response.json() };
}

describe('refusal texts', () => {
  it.each(REFUSALS)('answers %s with a sentence', async (_name, method, path, body, status, detail) => {
    const ids = await setUp();
    if (body === 'linked twice') {
      const card = (await call('POST', '/board/cards', { title: 'Tarefa', difficulty: 1, list: 'To Do' })).body.card.id;
      await call('POST', `/projects/${ids.project}/tasks/link`, { card_id: card });
      body = { card_id: card };
    }
    const answer = await call(method, path(ids), body);
    expect(answer).toMatchObject({ status, body: { detail } });
  });

  it.each([
    ['an empty file', `/sources`, 'vazio.txt', '', 422, 'O arquivo está vazio.'],
    ['a file too large for a source', `/sources`, 'grande.txt', Buffer.alloc(20 * 1024 * 1024 + 1, 97), 413, 'O arquivo pode ter no máximo 20 MB.'],
    ['a paper that is not a PDF', 'paper', 'artigo.pdf', 'só texto', 422, 'O arquivo enviado não é um PDF.'],
    ['a paper behind a password', 'paper', 'trancado.pdf', minimalPdf(['Resumo'], { locked: true }), 422, 'O PDF está protegido por senha. Salve uma cópia sem senha e envie de novo.'],
  ] as const)('answers %s with a sentence', async (_name, to, name, bytes, status, detail) => {
    const { track } = await setUp();
    const answer = to === 'paper' ? await upload('/paper-reviews/upload', name, bytes) : await uploadSource(session.service, session.user.token, track, name, bytes);
    expect(answer).toMatchObject({ status, body: { detail } });
    if (to === 'paper') expect((await call('GET', '/paper-reviews')).body).toEqual([]);
  });

  it('names a source PDF behind a password in its error', async () => {
    const { track } = await setUp();
    await uploadSource(session.service, session.user.token, track, 'trancado.pdf', minimalPdf(['Resumo'], { locked: true }));
    const read = async () => (await call('GET', `/study/tracks/by-id/${track}/sources`)).body.sources[0];
    let source = await read();
    for (let tries = 0; source.status === 'PROCESSING' && tries < 100; tries += 1) {
      await new Promise((done) => setTimeout(done, 50));
      source = await read();
    }
    expect(source).toMatchObject({ status: 'ERROR', error: { message: 'O PDF está protegido por senha.' } });
  });

  it('keeps the list form for a body the interface never sends', async () => {
    const answer = await call('POST', '/board/cards', { title: 7, difficulty: 1, list: 'To Do' });
    expect(answer.status).toBe(422);
    expect(answer.body.detail).toEqual([expect.objectContaining({ loc: ['body', 'title'], type: 'string_type' })]);
  });
});
