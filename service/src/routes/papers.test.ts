import { describe, expect, it, vi } from 'vitest';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { refusedAt } from '../../test-support/refusals';
import { demoPaper } from '../domain/papers/stand-in-papers';
import { writeTextPdf } from '../domain/papers/pdf-writer';
import { ingestPaper } from '../domain/papers/paper-intake';

const session = serviceWithFreshUser();

const { call } = session;

async function raw(method: string, path: string, { token = session.user.token, body }: { token?: string; body?: unknown } = {}) {
  const response = await fetch(`${session.service.base}${path}`, {
    method,
    headers: { ...(token ? { Authorization: `Bearer ${token}` } : {}), ...(body ? { 'Content-Type': 'application/json' } : {}) },
    body: body ? JSON.stringify(body) : undefined,
  });
  return { status: response.status, type: response.headers.get('content-type'), bytes: Buffer.from(await response.arrayBuffer()) };
}

async function upload(bytes: Buffer, fields: Record<string, string> = { level: '5', force_new: 'false' }, name = 'artigo.pdf', token = session.user.token) {
  const form = new FormData();
  form.append('file', new Blob([bytes]), name);
  for (const [key, value] of Object.entries(fields)) form.append(key, value);
  const response = await fetch(`${session.service.base}/paper-reviews/upload`, { method: 'POST', headers: { Authorization: `Bearer ${token}` }, body: form });
  const text = await response.text();
  return { status: response.status, body: text ? JSON.parse(text) : null };
}

const demo = demoPaper();
const inside = (inner: number[], outer: number[]) =>
  inner[0] >= outer[0] - 0.01 && inner[1] >= outer[1] - 0.01 && inner[2] <= outer[2] + 0.01 && inner[3] <= outer[3] + 0.01;

describe('paper upload to lecture', () => {
  it('reads the pages of an uploaded PDF, writes a lecture marked on its real text and serves pages, PDF and audio', async () => {
    const created = await upload(demo.bytes, { level: '7', force_new: 'false' });
    expect(created.status).toBe(201);
    const paper = created.body;
    expect(paper).toMatchObject({ title: demo.title, authors: demo.authors, level: 7, level_label: 'Nível 7 · Técnico e matemático', status: 'READY', page_count: 3, has_pdf: true });
    expect(paper.pages_meta.map((page: { blocks: unknown[] }) => page.blocks.length)).toEqual([4, 4, 4]);
    const blocks = paper.pages_meta.flatMap((page: { page: number; blocks: { bbox: number[] }[] }) => page.blocks.map((block) => ({ page: page.page, bbox: block.bbox })));
    const steps = paper.sections.flatMap((section: { presentation_steps: unknown[] }) => section.presentation_steps);
    expect(paper.sections).toHaveLength(3);
    expect(steps.length).toBeGreaterThanOrEqual(6);
    // Every mark but the margin note covers a text block the PDF really has on that page.
    for (const step of steps) {
      const [mark] = step.agent_annotations;
      expect(blocks.some((block: { page: number; bbox: number[] }) => block.page === mark.page && inside(mark.rect, block.bbox))).toBe(true);
    }
    expect(paper.questions.length).toBe(3);
    expect(paper.prerequisites_dag.length).toBeGreaterThan(0);

    const page = await raw('GET', `/paper-reviews/${paper.id}/pages/2.png?scale=1`);
    expect([page.status, page.type, page.bytes.subarray(1, 4).toString()]).toEqual([200, 'image/png', 'PNG']);
    const pdf = await raw('GET', `/paper-reviews/${paper.id}/pdf`);
    expect([pdf.status, pdf.bytes.equals(demo.bytes)]).toEqual([200, true]);
    const audio = await raw('POST', `/paper-reviews/${paper.id}/tts`, { body: { section_index: 1, step_index: 1, zoom_id: null } });
    expect([audio.status, audio.type, audio.bytes.subarray(0, 4).toString()]).toEqual([200, 'audio/wav', 'RIFF']);

    expect((await call('GET', '/paper-reviews')).body).toEqual([
      expect.objectContaining({ id: paper.id, status: 'READY', level: 7, page_count: 3, sections: 3, zoom_count: 0, answered_at: null }),
    ]);
    // The same file again is the same paper unless a new one is asked for.
    expect((await upload(demo.bytes, { level: '7', force_new: 'false' })).body.id).toBe(paper.id);
    expect((await upload(demo.bytes, { level: '7', force_new: 'true' })).body.id).not.toBe(paper.id);
  });

  it('keeps a PDF without text readable, with the lecture marked as failed, and writes it again on request', async () => {
    const blank = writeTextPdf('Digitalizado', [{ paragraphs: [] }, { paragraphs: [] }]);
    const paper = (await upload(blank.bytes)).body;
    expect(paper).toMatchObject({ status: 'LESSON_FAILED', page_count: 2, sections: [], questions: [] });
    expect(paper.grounding.generation.error).toContain('texto');
    const again = await call('POST', `/paper-reviews/${paper.id}/regenerate`);
    expect(again.body).toMatchObject({ status: 'LESSON_FAILED' });
    expect((await raw('GET', `/paper-reviews/${paper.id}/pages/1.png`)).status).toBe(200);
  });

  it.each([
    ['an image', Buffer.from('89504e470d0a1a0a', 'hex'), { level: '5' }, 'O arquivo enviado não é um PDF.'],
    ['a damaged PDF', Buffer.from('%PDF-1.4\nnada aqui'), { level: '5' }, 'O PDF não pôde ser lido. Exporte o arquivo como PDF de novo e reenvie.'],
    ['a depth outside the four', demo.bytes, { level: '4' }, refusedAt('level')],
  ])('refuses %s with a 422 and stores nothing', async (_case, bytes, fields, detail) => {
    const answer = await upload(bytes, fields);
    expect(answer.status).toBe(422);
    expect(answer.body.detail).toEqual(detail);
    expect((await call('GET', '/paper-reviews')).body).toEqual([]);
  });

  it('reads papers where poppler-utils is missing: its own PDFs keep their lecture, others wait for a new lecture', async () => {
    const path = process.env.PATH;
    const log = vi.spyOn(console, 'log').mockImplementation(() => undefined);
    process.env.PATH = mkdtempSync(join(tmpdir(), 'no-tools-'));
    try {
      const own = await ingestPaper(session.service.db, session.user.user_id, { bytes: demo.bytes, filename: 'a.pdf', level: 5, forceNew: true, sourceKind: 'upload', knownPages: demo.pages });
      const foreign = (await upload(writeTextPdf('Outro', [{ paragraphs: ['Um parágrafo qualquer com texto suficiente para uma aula.'] }]).bytes)).body;
      expect((await call('GET', `/paper-reviews/${own.id}`)).body).toMatchObject({ status: 'READY', page_count: 3 });
      expect(foreign).toMatchObject({ status: 'LESSON_FAILED', page_count: 1 });
      expect(foreign.grounding.generation.error).toContain('poppler-utils');
      expect((await raw('GET', `/paper-reviews/${own.id}/pages/1.png`)).status).toBe(404);
      expect(log.mock.calls.flat().join('\n')).toMatch(/pdftotext not found[\s\S]*pdftoppm not found/);
    } finally {
      process.env.PATH = path;
      log.mockRestore();
    }
  });
});

describe('one paper, one owner', () => {
  it('answers 404 for another user\'s paper on every route and 401 without a token, changing nothing', async () => {
    const paper = (await upload(demo.bytes)).body;
    const other = await session.service.signUp('Bia');
    const routes: [string, string, unknown?][] = [
      ['GET', `/paper-reviews/${paper.id}`],
      ['GET', `/paper-reviews/${paper.id}/pages/1.png`],
      ['GET', `/paper-reviews/${paper.id}/pdf`],
      ['POST', `/paper-reviews/${paper.id}/pdf-link`],
      ['PATCH', `/paper-reviews/${paper.id}/annotations`, { user_annotations: [] }],
      ['POST', `/paper-reviews/${paper.id}/zoom`, { excerpt: 'x' }],
      ['POST', `/paper-reviews/${paper.id}/answer`, { answers: [0, 0, 0] }],
      ['POST', `/paper-reviews/${paper.id}/create-track`, { concept_name: 'Softmax' }],
      ['POST', `/paper-reviews/${paper.id}/tts`, {}],
      ['POST', `/paper-reviews/${paper.id}/regenerate`],
      ['DELETE', `/paper-reviews/${paper.id}`],
    ];
    for (const [method, path, body] of routes) {
      expect([method, path, (await raw(method, path, { token: other.token, body })).status]).toEqual([method, path, 404]);
      expect([method, path, (await raw(method, path, { token: '', body })).status]).toEqual([method, path, 401]);
    }
    expect((await call('GET', `/paper-reviews/${paper.id}`)).body).toMatchObject({ status: 'READY', answered_at: null, zooms: [] });
  });

  it('opens the raw PDF by a short-lived link for that paper only', async () => {
    const paper = (await upload(demo.bytes)).body;
    const second = (await upload(demo.bytes, { level: '3' })).body;
    const { path } = (await call('POST', `/paper-reviews/${paper.id}/pdf-link`)).body;
    const link = new URL(path, 'http://x').searchParams.get('link');
    expect((await raw('GET', path, { token: '' })).status).toBe(200);
    expect((await raw('GET', `/paper-reviews/${second.id}/pdf?link=${link}`, { token: '' })).status).toBe(404);
    expect((await raw('GET', `/paper-reviews/${paper.id}/pdf?link=made-up`, { token: '' })).status).toBe(404);
  });
});

describe('marks, zooms, verification', () => {
  it('stores the whole list of marks and refuses a bad one without losing the stored list', async () => {
    const paper = (await upload(demo.bytes)).body;
    const marks = [
      { id: 'usr-1-abcde', page: 1, color: '#f3b34c', created_at: '2026-12-14T20:00:00.000Z', kind: 'highlight', rect: [0.1, 0.1, 0.5, 0.2], text: 'Modelos' },
      { id: 'usr-2-abcde', page: 2, color: '#9184d9', created_at: '2026-12-14T20:01:00.000Z', kind: 'ink', rect: [0.1, 0.1, 0.2, 0.2], points: [[0.1, 0.1, 0.5]] },
    ];
    expect((await call('PATCH', `/paper-reviews/${paper.id}/annotations`, { user_annotations: marks })).status).toBe(200);
    const bad = [{ ...marks[0], rect: [0, 0, 2, 1] }];
    expect((await call('PATCH', `/paper-reviews/${paper.id}/annotations`, { user_annotations: bad })).status).toBe(422);
    expect((await call('GET', `/paper-reviews/${paper.id}`)).body.user_annotations).toEqual(marks);
  });

  it('answers zooms in a trail of depths, speaks them and turns one into a study track', async () => {
    const paper = (await upload(demo.bytes)).body;
    const root = (await call('POST', `/paper-reviews/${paper.id}/zoom`, { zoom_kind: 'pdf_region', excerpt: 'a função softmax apenas sobre a própria janela', page_number: 2, pdf_rect: [0.1, 0.2, 0.8, 0.3] })).body;
    expect(root).toMatchObject({ depth: 1, parent_zoom_id: null, page_number: 2, presentation_action: { page: 2, agent_annotations: [{ rect: [0.1, 0.2, 0.8, 0.3] }] } });
    const child = (await call('POST', `/paper-reviews/${paper.id}/zoom`, { parent_zoom_id: root.id, concept_name: 'Softmax', excerpt: 'normaliza pesos', question: 'Por quê?' })).body;
    expect(child).toMatchObject({ depth: 2, parent_zoom_id: root.id, concept_name: 'Softmax' });
    expect((await call('POST', `/paper-reviews/${paper.id}/zoom`, { parent_zoom_id: 'nenhum', excerpt: 'x' })).status).toBe(404);
    expect((await call('POST', `/paper-reviews/${paper.id}/zoom`, {})).status).toBe(422);
    expect((await raw('POST', `/paper-reviews/${paper.id}/tts`, { body: { zoom_id: child.id } })).type).toBe('audio/wav');

    const card = await call('POST', `/paper-reviews/zooms/${child.id}/review-item`);
    expect(card.body).toEqual({ item_id: expect.any(String) });
    expect((await call('POST', `/paper-reviews/zooms/${child.id}/review-item`)).body).toEqual(card.body);
    expect((await call('POST', `/paper-reviews/zooms/${child.id}/review-item`, undefined, (await session.service.signUp('Caio')).token)).status).toBe(404);

    const made = await call('POST', `/paper-reviews/${paper.id}/create-track`, { concept_name: 'Softmax', why_needed: 'normaliza', domain: 'ML', zoom_id: child.id, level: 6 });
    expect(made.status).toBe(201);
    const stored = (await call('GET', `/paper-reviews/${paper.id}`)).body;
    expect(stored).toMatchObject({ linked_track_id: made.body.track.id, zoom_count: 2 });
    expect(stored.zooms[1]).toMatchObject({ id: child.id, spawned_track_id: made.body.track.id });
  });

  it('zooms into a paragraph as long as a page, keeps it whole, and makes a track from it', async () => {
    const paper = (await upload(demo.bytes)).body;
    const paragraph = 'O mecanismo de atenção compara cada posição com todas as outras e pondera o que encontra. '.repeat(70);
    expect(paragraph.length).toBeGreaterThan(6_000);
    const zoom = await call('POST', `/paper-reviews/${paper.id}/zoom`, { concept_name: paragraph.slice(0, 80), excerpt: paragraph, page_number: 1 });
    expect(zoom.status).toBe(201);
    expect(zoom.body.excerpt).toBe(paragraph.trim());
    const made = await call('POST', `/paper-reviews/${paper.id}/create-track`, { concept_name: zoom.body.concept_name.slice(0, 120), why_needed: zoom.body.excerpt, domain: 'ML', zoom_id: zoom.body.id, level: 4 });
    expect(made.status).toBe(201);
    expect((await call('POST', `/paper-reviews/${paper.id}/zoom`, { excerpt: 'x'.repeat(20_001) })).status).toBe(422);
  });

  it('scores the verification, gives points once and refuses a wrong number of answers', async () => {
    const paper = (await upload(demo.bytes)).body;
    const right = paper.questions.map((question: { answer_index: number }) => question.answer_index);
    expect((await call('POST', `/paper-reviews/${paper.id}/answer`, { answers: [0] })).status).toBe(422);
    const first = (await call('POST', `/paper-reviews/${paper.id}/answer`, { answers: [right[0], -1, -1], study_seconds: 90 })).body;
    expect(first).toMatchObject({ score: { correct: 1, total: 3 }, exp_awarded: 30, paper: { score_correct: 1, score_total: 3, answers: [right[0], -1, -1] } });
    const second = (await call('POST', `/paper-reviews/${paper.id}/answer`, { answers: right })).body;
    expect(second).toMatchObject({ score: { correct: 3, total: 3 }, exp_awarded: 0, paper: { exp_awarded: 30 } });
    // The two missed questions wait in spaced review, once each however often the paper is answered.
    const missed = session.service.db.prepare("SELECT origin_key FROM study_review_items WHERE user_id = ? AND origin = 'paper_question' ORDER BY origin_key").all(session.user.user_id);
    expect(missed).toEqual([{ origin_key: `${paper.id}:1` }, { origin_key: `${paper.id}:2` }]);
  });

  it.each([
    ['1706.03762', '1706.03762'],
    ['  arXiv:1706.03762v5 ', '1706.03762v5'],
    ['https://arxiv.org/abs/2106.09685', '2106.09685'],
    ['https://arxiv.org/pdf/2106.09685.pdf', '2106.09685'],
    ['hep-th/9901001', 'hep-th/9901001'],
  ])('imports the arXiv reference %j as %s', async (typed, id) => {
    const answer = await call('POST', '/paper-reviews/arxiv', { arxiv: typed, level: 3, force_new: false });
    expect(answer.status).toBe(201);
    expect(answer.body).toMatchObject({ source_kind: 'arxiv', arxiv_id: id, level: 3, status: 'READY' });
  });

  it.each([['no id at all'], ['https://example.org/abs/1706.03762'], ['1706.03762; rm -rf /']])('refuses the arXiv reference %j', async (typed) => {
    expect((await call('POST', '/paper-reviews/arxiv', { arxiv: typed })).status).toBe(422);
  });
});
