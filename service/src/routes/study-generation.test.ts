import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { startTestService, type Account, type TestService } from '../../test-support/service-fixture';
import { openSse } from '../../test-support/sse-reader';
import { eventually } from '../../test-support/study-steps';

let service: TestService;
let user: Account;
let trackId: string;
beforeAll(async () => {
  service = await startTestService({ jobStepMs: 20 });
});
beforeEach(async () => {
  user = await service.signUp();
  trackId = await newTrack(user);
});
afterAll(() => service.close());

const call = (method: string, path: string, body?: unknown, token = user.token) => service.api(method, path, { token, body });
const newTrack = async (account: Account) =>
  (await service.api('POST', `/study/tracks/${account.user_id}`, { token: account.token, body: { title: 'Funções', topic: 'funções afins e inclinação', level: 2, questions_per_lesson: 3 } })).body.id as string;
const start = (key: string, track = trackId) => call('POST', `/study/tracks/by-id/${track}/lesson-generation`, { idempotency_key: key });
const latest = async () => (await call('GET', `/study/tracks/by-id/${trackId}/lesson-generation`)).body;
const finished = () => eventually(latest, (operation) => operation?.status === 'SUCCEEDED' || operation?.status === 'FAILED');

describe('lesson generation', () => {
  it('goes through its stages, saves a lesson in the study text format and grows the knowledge tree', async () => {
    expect((await call('GET', `/study/tracks/by-id/${trackId}/lesson-generation`)).status).toBe(204);
    const stream = await openSse(`${service.base}/events/stream?token=${encodeURIComponent(user.token)}`);
    const seen: string[] = [];
    try {
      const started = await start('chave-1');
      expect(started.status).toBe(202);
      expect(started.body).toMatchObject({ track_id: trackId, kind: 'GENERATE_LESSON', status: 'QUEUED', poll_after_seconds: 2, error: null });
      while (!seen.includes('LESSON_GENERATED_ON_DEMAND')) {
        const frame = await stream.nextMessage(5000);
        if (!frame) break;
        const data = JSON.parse(frame.data);
        if (data.event_type === 'STUDY') seen.push(data.metadata.stage ?? data.event);
      }
    } finally {
      stream.close();
    }
    expect(seen).toEqual(['PREPARING', 'GENERATING', 'VERIFYING', 'SAVING', 'LESSON_GENERATED_ON_DEMAND']);
    expect(await latest()).toMatchObject({ status: 'SUCCEEDED', progress: null, lesson_id: expect.any(String) });

    const lesson = (await call('GET', `/study/tracks/by-id/${trackId}/pending`)).body;
    expect(lesson).toMatchObject({ level: 2, answered_at: null, figuras: [expect.objectContaining({ kind: expect.any(String) })] });
    expect(lesson.content_md).toMatch(/^# /);
    expect(lesson.content_md).toContain('$$');
    expect(lesson.questions).toHaveLength(3);
    for (const question of lesson.questions) {
      expect(question.options).toHaveLength(4);
      expect(question).not.toHaveProperty('answer_index');
    }
    expect((await call('GET', `/study/tracks/by-id/${trackId}/lessons?limit=30`)).body).toMatchObject([{ id: lesson.id }]);
    expect((await call('GET', `/study/tracks/${user.user_id}`)).body).toMatchObject([{ lessons_generated: 1, lessons_answered: 0 }]);
    const { concepts } = (await call('GET', `/study/tracks/by-id/${trackId}/knowledge`)).body;
    expect(concepts.length).toBeGreaterThan(0);
    expect(concepts[0]).toMatchObject({ parents: [], opportunities: 0, track_id: trackId });
    concepts.slice(1).forEach((concept: any, index: number) => expect(concept.parents).toEqual([concepts[index].name]));
    expect((await call('GET', `/study/knowledge/${user.user_id}`)).body.concepts).toEqual(concepts);
  });

  it('answers the same key with the same operation and a new key with 409 naming the running one', async () => {
    const first = (await start('chave-a')).body;
    expect((await start('chave-a')).body.operation_id).toBe(first.operation_id);
    const clash = await start('chave-b');
    expect(clash.status).toBe(409);
    expect(clash.body.detail).toMatchObject({ operation_id: first.operation_id, message: expect.any(String) });
    await finished();
    expect((await call('GET', `/study/tracks/${user.user_id}`)).body[0].lessons_generated).toBe(1);
  });

  it('fails as the writer reports and resumes the same operation to success', async () => {
    await call('POST', '/test-controls/study/fail-next-generation', { track_id: trackId, code: 'WRITER_DOWN', message: 'O escritor de lições está fora do ar.' });
    const operation = (await start('chave-f')).body;
    expect(await finished()).toMatchObject({
      operation_id: operation.operation_id,
      status: 'FAILED',
      error: { code: 'WRITER_DOWN', message: 'O escritor de lições está fora do ar.' },
    });
    expect((await call('GET', `/study/tracks/by-id/${trackId}/pending`)).status).toBe(204);
    const resumed = await call('POST', `/study/operations/${operation.operation_id}/resume`);
    expect(resumed.body).toMatchObject({ operation_id: operation.operation_id, status: 'QUEUED', error: null });
    expect(await finished()).toMatchObject({ operation_id: operation.operation_id, status: 'SUCCEEDED' });
    expect((await call('GET', `/study/operations/${operation.operation_id}`)).body.status).toBe('SUCCEEDED');
    const again = await call('POST', `/study/operations/${operation.operation_id}/resume`);
    expect(again.status).toBe(409);
    expect(again.body.detail.operation_id).toBe(operation.operation_id);
  });

  it('writes the same lesson for the same track, level and sources', async () => {
    const other = await service.signUp('Bia');
    const otherTrack = await newTrack(other);
    await start('k1');
    await service.api('POST', `/study/tracks/by-id/${otherTrack}/lesson-generation`, { token: other.token, body: { idempotency_key: 'k2' } });
    await finished();
    const mine = (await call('GET', `/study/tracks/by-id/${trackId}/pending`)).body;
    const theirs = (
      await eventually(
        () => service.api('GET', `/study/tracks/by-id/${otherTrack}/pending`, { token: other.token }),
        (answer) => answer.status === 200,
      )
    ).body;
    for (const field of ['title', 'content_md', 'figuras', 'questions']) expect(theirs[field]).toEqual(mine[field]);
  });

  it('refuses a start without a key, and keeps other accounts away from the track and its operations', async () => {
    const missing = await call('POST', `/study/tracks/by-id/${trackId}/lesson-generation`, {});
    expect(missing.status).toBe(422);
    expect(missing.body.detail[0].loc).toEqual(['body', 'idempotency_key']);
    expect((await call('GET', `/study/tracks/by-id/${trackId}/lesson-generation`)).status).toBe(204);
    const operation = (await start('k')).body;
    const other = await service.signUp('Bia');
    for (const [method, path, body] of [
      ['POST', `/study/tracks/by-id/${trackId}/lesson-generation`, { idempotency_key: 'x' }],
      ['GET', `/study/tracks/by-id/${trackId}/lesson-generation`, undefined],
      ['GET', `/study/operations/${operation.operation_id}`, undefined],
      ['POST', `/study/operations/${operation.operation_id}/resume`, undefined],
      ['GET', `/study/tracks/by-id/${trackId}/pending`, undefined],
      ['GET', `/study/tracks/by-id/${trackId}/lessons`, undefined],
      ['GET', `/study/tracks/by-id/${trackId}/knowledge`, undefined],
    ] as const) {
      expect((await call(method, path, body, other.token)).status).toBe(404);
    }
    expect((await call('GET', `/study/knowledge/${user.user_id}`, undefined, other.token)).status).toBe(403);
    await finished();
  });
});

describe('the next lesson at once', () => {
  it('writes the next lesson in the answer, which becomes the pending one, and tells it', async () => {
    const written = await call('POST', `/study/tracks/by-id/${trackId}/next-lesson`);
    expect(written.status).toBe(201);
    expect(written.body.lesson).toMatchObject({ id: expect.any(String), title: expect.any(String), content_md: expect.any(String) });
    expect(written.body.lesson.questions).toHaveLength(3);
    expect((await call('GET', `/study/tracks/by-id/${trackId}/pending`)).body.id).toBe(written.body.lesson.id);
    const second = (await call('POST', `/study/tracks/by-id/${trackId}/next-lesson`)).body.lesson;
    expect(second.id).not.toBe(written.body.lesson.id);
    expect((await call('GET', `/study/tracks/${user.user_id}`)).body[0].lessons_generated).toBe(2);
    const events = (await call('GET', '/events/recent?category=estudo')).body.events.map((e: { event: string }) => e.event);
    expect(events.filter((event: string) => event === 'LESSON_GENERATED_ON_DEMAND')).toHaveLength(2);
  });

  it("refuses an abandoned track with 409 and another account's track with 404, writing nothing", async () => {
    const other = await service.signUp('Bia');
    expect((await call('POST', `/study/tracks/by-id/${trackId}/next-lesson`, undefined, other.token)).status).toBe(404);
    await call('DELETE', `/study/tracks/by-id/${trackId}`);
    const refused = await call('POST', `/study/tracks/by-id/${trackId}/next-lesson`);
    expect(refused.status).toBe(409);
    expect(typeof refused.body.detail).toBe('string');
    expect(service.db.prepare('SELECT COUNT(*) AS n FROM study_lessons WHERE track_id = ?').get(trackId)).toEqual({ n: 0 });
  });
});
