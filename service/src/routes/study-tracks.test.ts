import { describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { refusedAt } from '../../test-support/refusals';
import { openSse, type SseStream } from '../../test-support/sse-reader';

const session = serviceWithFreshUser();

const { call } = session;
const create = (body: object) => call('POST', `/study/tracks/${session.user.user_id}`, body);
const list = async (status = '') => (await call('GET', `/study/tracks/${session.user.user_id}${status && `?status=${status}`}`)).body;

describe('study tracks', () => {
  it('creates a track with the blanks filled in and lists it', async () => {
    const created = await create({ title: '  Logaritmos ', topic: 'propriedades e equações', level: 3 });
    expect(created.status).toBe(201);
    expect(created.body).toMatchObject({
      id: expect.any(String),
      title: 'Logaritmos',
      topic: 'propriedades e equações',
      status: 'ACTIVE',
      level: 3,
      level_label: 'Rank D',
      questions_per_lesson: 4,
      lessons_generated: 0,
      lessons_answered: 0,
      total_questions: 0,
      accuracy: 0,
      max_level_reached: 3,
      extensions: [],
    });
    expect((await list()).map((track: any) => track.title)).toEqual(['Logaritmos']);
  });

  it('pauses and resumes a track with a partial update, which the status filter follows', async () => {
    const track = (await create({ title: 'Inglês técnico' })).body;
    const paused = await call('PATCH', `/study/tracks/by-id/${track.id}`, { status: 'PAUSED' });
    expect(paused.status).toBe(200);
    expect(paused.body).toMatchObject({ id: track.id, title: 'Inglês técnico', status: 'PAUSED', level: 1 });
    expect(await list('ACTIVE')).toEqual([]);
    expect((await list('PAUSED')).map((item: any) => item.id)).toEqual([track.id]);
    await call('PATCH', `/study/tracks/by-id/${track.id}`, { status: 'ACTIVE', title: 'Inglês' });
    expect(await list('ACTIVE')).toMatchObject([{ id: track.id, title: 'Inglês', status: 'ACTIVE' }]);
  });

  it('publishes study events as tracks change', async () => {
    const stream: SseStream = await openSse(`${session.service.base}/events/stream?token=${encodeURIComponent(session.user.token)}`);
    try {
      const track = (await create({ title: 'Estatística' })).body;
      await call('PATCH', `/study/tracks/by-id/${track.id}`, { status: 'PAUSED' });
      await call('DELETE', `/study/tracks/by-id/${track.id}`);
      const events = [];
      while (events.length < 3) {
        const frame = await stream.nextMessage(5000);
        if (!frame) break;
        const data = JSON.parse(frame.data);
        if (data.event_type === 'STUDY') events.push(data.event);
      }
      expect(events).toEqual(['TRACK_CREATED', 'TRACK_UPDATED', 'TRACK_ABANDONED']);
    } finally {
      stream.close();
    }
  });

  it('abandons a track: it leaves the lists but its record stays', async () => {
    const track = (await create({ title: 'Física' })).body;
    expect((await call('DELETE', `/study/tracks/by-id/${track.id}`)).status).toBe(204);
    expect(await list()).toEqual([]);
    expect(await list('ABANDONED')).toMatchObject([{ id: track.id, title: 'Física' }]);
  });

  it('extends a track keeping its level and recording the cycle', async () => {
    const track = (await create({ title: 'Química', level: 4 })).body;
    const extended = await call('POST', `/study/tracks/by-id/${track.id}/extend`, { feedback: 'estequiometria', instructions: '' });
    expect(extended.body).toMatchObject({
      level: 4,
      level_label: 'Rank D+',
      extensions: [{ date: expect.stringMatching(/^\d{4}-\d{2}-\d{2}$/), level_at: 4, feedback: 'estequiometria', instructions: '' }],
    });
  });

  it.each([
    ['create: a blank title', 'POST', () => `/study/tracks/${session.user.user_id}`, { title: '  ' }, 'O título da trilha não pode ficar vazio.'],
    ['create: a level off the scale', 'POST', () => `/study/tracks/${session.user.user_id}`, { title: 'x', level: 11 }, refusedAt('level')],
    ['create: too many questions', 'POST', () => `/study/tracks/${session.user.user_id}`, { title: 'x', questions_per_lesson: 0 }, refusedAt('questions_per_lesson')],
    ['update: an unknown status', 'PATCH', (id: string) => `/study/tracks/by-id/${id}`, { status: 'DONE' }, refusedAt('status')],
    ['extend: nothing said', 'POST', (id: string) => `/study/tracks/by-id/${id}/extend`, { feedback: ' ', instructions: '' }, 'Conte o que aprendeu ou para onde seguir.'],
  ])('refuses %s with 422 and changes nothing', async (_case, method, path, body, detail) => {
    const track = (await create({ title: 'Base' })).body;
    const answer = await call(method, path(track.id), body);
    expect(answer.status).toBe(422);
    expect(answer.body.detail).toEqual(detail);
    expect(await list()).toMatchObject([{ id: track.id, title: 'Base', status: 'ACTIVE', level: 1, extensions: [] }]);
  });

  it('keeps one account out of another account’s tracks', async () => {
    const track = (await create({ title: 'Minha' })).body;
    const other = await session.service.signUp('Bia');
    expect((await call('GET', `/study/tracks/${session.user.user_id}`, undefined, other.token)).status).toBe(403);
    expect((await call('POST', `/study/tracks/${session.user.user_id}`, { title: 'intrusa' }, other.token)).status).toBe(403);
    for (const [method, suffix, body] of [
      ['PATCH', '', { status: 'PAUSED' }],
      ['DELETE', '', undefined],
      ['POST', '/extend', { feedback: 'x', instructions: 'y' }],
    ] as const) {
      expect((await call(method, `/study/tracks/by-id/${track.id}${suffix}`, body, other.token)).status).toBe(404);
    }
    expect(await list()).toMatchObject([{ id: track.id, title: 'Minha', status: 'ACTIVE', extensions: [] }]);
  });
});

describe('the demo study data', () => {
  it('gives tracks with lessons behind and ahead, their sources and a knowledge tree', async () => {
    const { seedDemo } = await import('../seed/demo-seed');
    const demo = { email: `demo-${Date.now()}@example.org`, password: 'senha da demo', name: 'Demo' };
    await seedDemo(session.service.db, demo);
    session.user = (await session.service.api('POST', '/auth/login', { body: { email: demo.email, password: demo.password } })).body;
    const [algebra, logarithms] = await list();
    const lessons = (await call('GET', `/study/tracks/by-id/${algebra.id}/lessons?limit=30`)).body;
    expect(lessons.filter((lesson: any) => lesson.answered_at)).toHaveLength(4);
    expect((await call('GET', `/study/tracks/by-id/${algebra.id}/pending`)).body).toMatchObject({ answered_at: null });
    expect((await call('GET', `/study/tracks/by-id/${algebra.id}/knowledge`)).body.concepts).toHaveLength(20);
    const sources = (await call('GET', `/study/tracks/by-id/${logarithms.id}/sources`)).body.sources;
    expect(sources.map((source: any) => source.status)).toEqual(['READY', 'ERROR']);
    const doubts = (await call('GET', `/study/doubts?track_id=${algebra.id}`)).body;
    expect(doubts.map((doubt: any) => doubt.question)).toEqual([
      'Por que determinante zero quer dizer que não existe inversa?',
      'E com três vetores, basta olhar de dois em dois?',
    ]);
  });
});
