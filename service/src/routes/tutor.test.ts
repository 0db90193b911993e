import { randomUUID } from 'node:crypto';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { startTestService, type Account, type TestService } from '../../test-support/service-fixture';
import { openSse } from '../../test-support/sse-reader';
import { eventually } from '../../test-support/study-steps';
import { refusedAt } from '../../test-support/refusals';

let service: TestService;
let user: Account;
let trackId: string;
beforeAll(async () => {
  service = await startTestService({ jobStepMs: 15 });
});
beforeEach(async () => {
  user = await service.signUp();
  trackId = (await call('POST', `/study/tracks/${user.user_id}`, { title: 'Logaritmos' })).body.id;
});
afterAll(() => service.close());

const call = (method: string, path: string, body?: unknown, token = user.token) => service.api(method, path, { token, body });
const ask = (body: Record<string, unknown>) => call('POST', '/teaching/ask', { track_id: trackId, idempotency_key: randomUUID(), ...body });
const job = async (id: string) => (await call('GET', `/teaching/jobs/${id}`)).body;
const finished = (id: string) => eventually(() => job(id), (answer) => ['READY', 'ERROR', 'CANCELLED'].includes(answer.status), 20_000);
const media = async (jobId: string, name: string, token = user.token) => {
  const response = await fetch(`${service.base}/teaching/jobs/${jobId}/media/${encodeURIComponent(name)}`, { headers: { Authorization: `Bearer ${token}` } });
  return { status: response.status, type: response.headers.get('content-type'), bytes: Buffer.from(await response.arrayBuffer()) };
};

function addLesson(questions: unknown[]): string {
  const id = randomUUID();
  service.db
    .prepare(
      `INSERT INTO study_lessons (id, track_id, user_id, title, level, lesson_date, content_md, questions, created_at)
       VALUES (?, ?, ?, 'Mudança de base', 1, '2026-12-14', 'texto', ?, ?)`,
    )
    .run(id, trackId, user.user_id, JSON.stringify(questions), new Date().toISOString());
  return id;
}

describe('teaching jobs', () => {
  it('writes the answer in parts, then records the doubt and the conversation', async () => {
    const stream = await openSse(`${service.base}/events/stream?token=${encodeURIComponent(user.token)}`);
    const asked = await ask({ excerpt: 'O logaritmo é o expoente da base.', question: 'De onde vem isso?', format: 'text' });
    expect(asked.status).toBe(201);
    expect(asked.body).toMatchObject({ status: 'QUEUED', payload: { question: 'De onde vem isso?', excerpt: 'O logaritmo é o expoente da base.' }, result: null });

    const partials: string[] = [];
    let current = asked.body;
    while (current.status !== 'READY') {
      const partial = current.result?.partial_answer;
      if (partial && partials.at(-1) !== partial) partials.push(partial);
      current = await job(asked.body.id);
    }
    const answer: string = current.result.answer;
    // Each part seen is a beginning of the final answer, and they grow.
    expect(partials.length).toBeGreaterThan(0);
    for (const partial of partials) expect(answer.startsWith(partial)).toBe(true);
    expect(current.result).toMatchObject({
      format: 'text',
      files: [],
      grounding: { grounded: false, sources_used: [] },
      doubt: { excerpt: 'O logaritmo é o expoente da base.', question: 'De onde vem isso?', answer, review_item_id: null, track_id: trackId },
      question_review: null,
    });

    const events: string[] = [];
    while (!events.includes('TEACHING_READY')) {
      const frame = await stream.nextMessage(5000);
      if (!frame) break;
      events.push(JSON.parse(frame.data).event);
    }
    stream.close();
    expect(events).toContain('TEACHING_READY');
    // The journey tells the answered doubt in its own words.
    const told = (await call('GET', '/events/recent?category=estudo')).body.events.map((e: { event: string }) => e.event);
    expect(told).toContain('DOUBT_ANSWERED');
    expect(told).not.toContain('TEACHING_READY');

    const talk = (await call('GET', `/teaching/conversations/${current.conversation_id}`)).body;
    expect(talk.messages.map((m: { role: string }) => m.role)).toEqual(['user', 'teacher']);

    // A follow-up in the same conversation keeps the earlier exchange.
    const next = await ask({ conversation_id: current.conversation_id, question: 'Me dá um exemplo com números' });
    expect((await finished(next.body.id)).conversation_id).toBe(current.conversation_id);
    expect((await call('GET', `/teaching/conversations/${current.conversation_id}`)).body.messages).toHaveLength(4);

    const doubts = (await call('GET', `/study/doubts?limit=50&track_id=${trackId}`)).body;
    expect(doubts.map((d: { question: string }) => d.question)).toEqual(['Me dá um exemplo com números', 'De onde vem isso?']);

    const saved = await call('POST', `/study/doubts/by-id/${current.result.doubt.id}/review-item`);
    expect(saved.body).toEqual({ item_id: expect.any(String) });
    expect((await call('POST', `/study/doubts/by-id/${current.result.doubt.id}/review-item`)).body).toEqual(saved.body);
    expect((await job(asked.body.id)).result.doubt.review_item_id).toBe(saved.body.item_id);
    expect((await call('GET', '/study/review/due?limit=20')).body.items).toEqual([
      expect.objectContaining({ id: saved.body.item_id, kind: 'flashcard_fact', payload: { front: 'De onde vem isso?', back: answer } }),
    ]);
  });

  it.each([
    ['audio', 'audio', [['explicacao.wav', 'audio', 'audio/wav', 'RIFF'], ['legendas.vtt', 'captions', 'text/vtt', 'WEBVTT']]],
    ['gif', 'gif', [['animacao.gif', 'gif', 'image/gif', 'GIF89a'], ['animacao-poster.png', 'poster', 'image/png', '\x89PNG']]],
    ['video, as a captioned animation', 'gif', [['animacao.gif', 'gif', 'image/gif', 'GIF89a'], ['animacao-poster.png', 'poster', 'image/png', '\x89PNG'], ['legendas.vtt', 'captions', 'text/vtt', 'WEBVTT']]],
  ])('answers %s with its media in real formats', async (format, resultFormat, files) => {
    const asked = await ask({ excerpt: 'Mudança de base dos logaritmos.', format: format.split(',')[0] });
    const done = await finished(asked.body.id);
    expect(done.status).toBe('READY');
    expect(done.result.format).toBe(resultFormat);
    expect(done.result.files).toEqual(files.map(([name, kind]) => ({ name, kind })));
    for (const [name, , type, magic] of files) {
      const file = await media(asked.body.id, name);
      expect(file.status).toBe(200);
      expect(file.type).toContain(type);
      expect(file.bytes.subarray(0, magic.length).toString('latin1')).toBe(magic);
    }
    const captions = files.find(([, kind]) => kind === 'captions');
    if (captions) expect((await media(asked.body.id, captions[0])).bytes.toString('utf8')).toMatch(/^WEBVTT\n\n1\n00:00:00\.000 --> 00:00:\d\d\.\d{3}\n\S/);
  });

  it('draws a concept map with one root, and an interactive figure', async () => {
    const map = await finished((await ask({ excerpt: 'Logaritmos e potências', question: 'Faz um mapa disso', format: 'auto' })).body.id);
    expect(map.result.format).toBe('mindmap');
    expect(map.result.nodes.filter((node: { parent: string | null }) => node.parent === null)).toHaveLength(1);
    const plot = await finished((await ask({ question: 'Quero mexer no gráfico', format: 'interactive' })).body.id);
    expect(plot.result.figures).toEqual([expect.objectContaining({ kind: 'funcao', interativo: true })]);
  });

  it('grounds the answer on the track sources that speak of it', async () => {
    const form = new FormData();
    form.append('file', new Blob(['Logaritmo: o expoente que leva a base ao número.']), 'resumo.txt');
    await fetch(`${service.base}/study/tracks/by-id/${trackId}/sources`, { method: 'POST', headers: { Authorization: `Bearer ${user.token}` }, body: form });
    await eventually(async () => (await call('GET', `/study/tracks/by-id/${trackId}/sources`)).body, (answer) => answer.indexing === 0);
    const done = await finished((await ask({ excerpt: 'logaritmo de um número' })).body.id);
    expect(done.result.grounding).toEqual({ grounded: true, sources_used: [{ id: expect.any(String), title: 'resumo.txt' }] });
  });

  it('answers a repeated request with the job it started', async () => {
    const key = randomUUID();
    const first = await ask({ question: 'O que é base?', idempotency_key: key });
    const again = await ask({ question: 'O que é base?', idempotency_key: key });
    expect(again.status).toBe(200);
    expect(again.body.id).toBe(first.body.id);
    expect((await call('GET', `/teaching/materials?page=1&track_id=${trackId}`)).body.results).toHaveLength(1);
  });

  it('reviews a lesson question without recording a doubt', async () => {
    const lessonId = addLesson([
      { prompt: 'log2 8?', options: ['3', '3', '4'], answer_index: 0 },
      { prompt: 'log10 100?', options: ['1', '2', '3'], answer_index: 1 },
    ]);
    const review = (index: number) => ask({ lesson_id: lessonId, hint: true, question_index: index, review_only: true, question: 'Verifique se esta questão e suas alternativas estão corretas.' });
    const cases: [number, unknown][] = [
      [0, { status: 'invalid', index: 0, message: expect.any(String) }],
      [1, null],
      [7, { status: 'unavailable', index: 7, message: expect.any(String) }],
    ];
    for (const [index, expected] of cases) {
      const done = await finished((await review(index)).body.id);
      expect(done.result.question_review).toEqual(expected);
      expect(done.result.doubt).toBeNull();
    }
    expect((await call('GET', `/study/doubts?limit=50&track_id=${trackId}`)).body).toEqual([]);
    expect((await call('GET', `/teaching/materials?page=1&track_id=${trackId}`)).body.results).toEqual([]);
  });

  it('stops a cancelled job where it was', async () => {
    const asked = await ask({ excerpt: 'Mudança de base' });
    expect((await call('POST', `/teaching/jobs/${asked.body.id}/cancel`)).body.status).toBe('CANCELLED');
    await new Promise((resolve) => setTimeout(resolve, 200));
    expect(await job(asked.body.id)).toMatchObject({ status: 'CANCELLED', error: null });
    expect((await call('GET', `/study/doubts?limit=50&track_id=${trackId}`)).body).toEqual([]);
  });

  it('keeps a rating and pages the materials', async () => {
    const ids: string[] = [];
    for (let i = 0; i < 11; i += 1) ids.push((await ask({ question: `Pergunta ${i}` })).body.id);
    expect((await call('POST', `/teaching/jobs/${ids[0]}/feedback`, { resolved: true })).status).toBe(200);
    const first = (await call('GET', `/teaching/materials?page=1&track_id=${trackId}`)).body;
    const second = (await call('GET', `/teaching/materials?page=2&track_id=${trackId}`)).body;
    expect(first.has_more).toBe(true);
    expect(second.has_more).toBe(false);
    expect([...first.results, ...second.results].map((j: { id: string }) => j.id)).toEqual([...ids].reverse());
    expect(second.results[0]).toMatchObject({ id: ids[0], resolved: true });
  });
});

describe('teaching refusals', () => {
  it.each([
    ['no track', { question: 'oi', track_id: undefined }, refusedAt('track_id')],
    ['an unknown format', { question: 'oi', format: 'holograma' }, refusedAt('format')],
    ['nothing asked outside a hint', { question: '   ', excerpt: '' }, 'Pergunte algo ou escolha um trecho.'],
    ['a review without its question', { hint: true, review_only: true, question: 'confira' }, refusedAt('question_index')],
    ['a rating that is not a flag', null, refusedAt('resolved')],
  ])('refuses %s with 422 and changes nothing', async (_name, body, detail) => {
    const answer = body === null ? await call('POST', `/teaching/jobs/${(await ask({ question: 'x' })).body.id}/feedback`, { resolved: 'sim' }) : await ask(body);
    expect(answer.status).toBe(422);
    expect(answer.body.detail).toEqual(detail);
    if (body !== null) expect((await call('GET', `/teaching/materials?page=1&track_id=${trackId}`)).body.results).toEqual([]);
  });

  it("keeps one user's teaching from another", async () => {
    const asked = await ask({ excerpt: 'Mudança de base', format: 'gif' });
    await finished(asked.body.id);
    const other = await service.signUp('Bia');
    const doubtId = (await job(asked.body.id)).result.doubt.id;
    const answers = await Promise.all([
      call('GET', `/teaching/jobs/${asked.body.id}`, undefined, other.token),
      call('POST', `/teaching/jobs/${asked.body.id}/feedback`, { resolved: false }, other.token),
      call('GET', `/teaching/conversations/${asked.body.conversation_id}`, undefined, other.token),
      call('POST', `/study/doubts/by-id/${doubtId}/review-item`, undefined, other.token),
      call('POST', '/teaching/ask', { track_id: trackId, question: 'oi' }, other.token),
      call('POST', '/teaching/ask', { track_id: trackId, question: 'oi', conversation_id: asked.body.conversation_id }),
    ]);
    expect(answers.map((answer) => answer.status)).toEqual([404, 404, 404, 404, 404, 201]);
    expect((await media(asked.body.id, 'animacao.gif', other.token)).status).toBe(404);
    expect((await media(asked.body.id, '../animacao.gif')).status).toBe(404);
    expect((await job(asked.body.id)).resolved).toBeNull();
  });
});
