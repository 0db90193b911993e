import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { startTestService, type Account, type TestService } from '../../test-support/service-fixture';
import { eventually } from '../../test-support/study-steps';

// The clock is the service's own: a day of these tests starts on 10 March 2031, local time.
let clock = new Date(2031, 2, 10, 6);
const at = (day: number, hour: number, minute = 0) => (clock = new Date(2031, 2, day, hour, minute));

let service: TestService;
let user: Account;
beforeAll(async () => {
  service = await startTestService({ jobStepMs: 5, now: () => clock, dailyLessonCheckMs: 3_600_000 });
});
beforeEach(async () => {
  at(10, 6);
  user = await service.signUp();
});
afterAll(() => service.close());

const call = (method: string, path: string, body?: unknown, account = user) => service.api(method, path, { token: account.token, body });
const newTrack = async (title: string, account = user) => (await call('POST', `/study/tracks/${account.user_id}`, { title, topic: title }, account)).body.id as string;
const latest = async (trackId: string, account = user) => (await call('GET', `/study/tracks/by-id/${trackId}/lesson-generation`, undefined, account)).body;
const settled = (trackId: string) => eventually(() => latest(trackId), (operation) => operation?.status === 'SUCCEEDED');
const lessonDates = async (trackId: string) =>
  ((await call('GET', `/study/tracks/by-id/${trackId}/lessons`)).body as { lesson_date: string }[]).map((lesson) => lesson.lesson_date).sort();
const dailyEvents = async () =>
  ((await call('GET', '/events/recent?days=14&limit=80')).body.events as { event_type: string; event: string; metadata: Record<string, unknown> }[]).filter(
    (event) => event.event_type === 'STUDY' && event.event.startsWith('LESSON_GENERATED'),
  );
const sync = async () => (await call('POST', '/sync')).body.daily_lessons_started as number;

describe('the lesson of the day', () => {
  it('is written at 7 for each active track, once a day, catching up only on the day it is', async () => {
    const active = await newTrack('Álgebra');
    const paused = await newTrack('Física');
    const abandoned = await newTrack('Química');
    expect((await call('PATCH', `/study/tracks/by-id/${paused}`, { status: 'PAUSED' })).status).toBe(200);
    expect((await call('DELETE', `/study/tracks/by-id/${abandoned}`)).status).toBe(204);

    at(10, 6, 59);
    expect(await sync()).toBe(0);
    expect(await latest(active)).toBeNull();

    at(10, 7);
    expect(await sync()).toBe(1);
    const first = await settled(active);
    expect(first).toMatchObject({ kind: 'GENERATE_LESSON', lesson_id: expect.any(String) });
    expect(await lessonDates(active)).toEqual(['2031-03-10']);
    expect(await dailyEvents()).toMatchObject([{ event: 'LESSON_GENERATED', metadata: { track_id: active, lesson_id: first.lesson_id, track_title: 'Álgebra' } }]);

    at(10, 22);
    expect(await sync()).toBe(0);
    for (const other of [paused, abandoned]) expect(await latest(other)).toBeNull();

    at(11, 7, 30);
    expect(await sync()).toBe(1);
    await eventually(() => lessonDates(active), (dates) => dates.length === 2);

    // Down for three days: only the day the service is back gets its lesson.
    at(14, 9);
    expect(await sync()).toBe(1);
    await eventually(() => lessonDates(active), (dates) => dates.length === 3);
    expect(await sync()).toBe(0);
    await settled(active);
    expect(await lessonDates(active)).toEqual(['2031-03-10', '2031-03-11', '2031-03-14']);
    expect((await call('GET', `/study/tracks/${user.user_id}`)).body).toMatchObject([{ id: active, lessons_generated: 3 }, { id: paused, lessons_generated: 0 }]);
    expect((await dailyEvents()).map((event) => event.event)).toEqual(['LESSON_GENERATED', 'LESSON_GENERATED', 'LESSON_GENERATED']);
  });

  it('owes nothing to a track started after 7, nor on a day that already has a lesson of the track', async () => {
    at(10, 10);
    const late = await newTrack('Cálculo');
    expect(await sync()).toBe(0);

    at(11, 6, 30);
    expect((await call('POST', `/study/tracks/by-id/${late}/next-lesson`)).status).toBe(201);
    at(11, 7);
    expect(await sync()).toBe(0);
    expect((await dailyEvents()).map((event) => event.event)).toEqual(['LESSON_GENERATED_ON_DEMAND']);

    at(12, 7);
    expect(await sync()).toBe(1);
    await settled(late);
    expect(await lessonDates(late)).toEqual(['2031-03-11', '2031-03-12']);
  });

  it('waits while a lesson of the track is being prepared, and is written for that account only', async () => {
    const track = await newTrack('Estatística');
    const neighbour = await service.signUp('Bia');
    const theirs = await newTrack('Geometria', neighbour);
    at(10, 8);
    expect((await call('POST', `/study/tracks/by-id/${track}/lesson-generation`, { idempotency_key: 'pedido' })).status).toBe(202);
    expect(await sync()).toBe(0);
    await settled(track);
    expect(await sync()).toBe(0);
    expect(await lessonDates(track)).toEqual(['2031-03-10']);
    expect(await latest(theirs, neighbour)).toBeNull();
  });

  it('is written by the service on its own, without anyone asking', async () => {
    at(10, 6);
    const own = await startTestService({ jobStepMs: 5, now: () => clock, dailyLessonCheckMs: 20 });
    try {
      const account = await own.signUp();
      const trackId = (await own.api('POST', `/study/tracks/${account.user_id}`, { token: account.token, body: { title: 'Redação' } })).body.id as string;
      at(10, 7, 1);
      const lessons = () => own.api('GET', `/study/tracks/by-id/${trackId}/lessons`, { token: account.token }).then((answer) => answer.body as unknown[]);
      await eventually(lessons, (list) => list.length === 1);
      // Many more checks the same day write nothing more.
      await new Promise((resolve) => setTimeout(resolve, 200));
      expect(await lessons()).toHaveLength(1);
    } finally {
      await own.close();
    }
  });
});
