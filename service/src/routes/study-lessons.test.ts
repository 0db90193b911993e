import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { startTestService, type Account, type TestService } from '../../test-support/service-fixture';
import { recordEvents } from '../../test-support/event-recorder';
import { eventually } from '../../test-support/study-steps';
import { writeLesson } from '../domain/study/lesson-writer';
import { insertLesson } from '../domain/study/study-lessons';
import { addConcepts } from '../domain/study/study-knowledge';
import { localDay } from '../domain/calendar';

let service: TestService;
let user: Account;
let trackId: string;
let events: ReturnType<typeof recordEvents>;
beforeAll(async () => {
  service = await startTestService({ jobStepMs: 10 });
  events = recordEvents(service.hub);
});
beforeEach(async () => {
  user = await service.signUp();
  trackId = (await call('POST', `/study/tracks/${user.user_id}`, { title: 'Funções', topic: 'funções afins e inclinação', level: 2 })).body.id;
});
afterAll(() => service.close());

const call = (method: string, path: string, body?: unknown, token = user?.token) => service.api(method, path, { token, body });
const track = async () => (await call('GET', `/study/tracks/${user.user_id}`)).body[0];
// An answer also starts the profile's consolidation, whose job tells TEACHING:* whenever it finishes,
// before or after the answer's own events are read; those are the job's, tested with it.
const answerEvents = () => events.take(user.user_id).filter((name) => !name.startsWith('TEACHING:'));

/** A four-question lesson; answers[i] right when `hits` includes i. */
function newLesson(ordinal = 1) {
  const written = writeLesson({ trackTitle: 'Funções', topic: 'funções afins', guidance: '', level: 2, ordinal, questionCount: 4, sources: [] });
  addConcepts(service.db, trackId, written.concepts.map((name) => ({ name, parents: [] })));
  const id = insertLesson(service.db, user.user_id, trackId, { ...written, level: 2, lesson_date: localDay() });
  const right = written.questions.map((question) => question.answer_index);
  const wrong = right.map((answer) => (answer + 1) % 4);
  return { id, answers: (hits: number[]) => right.map((answer, index) => (hits.includes(index) ? answer : wrong[index])) };
}
const answer = (lesson: string, answers: number[], seconds = 300) => call('POST', `/study/lessons/${lesson}/answer`, { answers, study_seconds: seconds });
const dispute = (lesson: string, index: number, reason = '') => call('POST', `/study/lessons/${lesson}/dispute`, { index, reason });

describe('lesson answers', () => {
  it('corrects once, moves the level, updates mastery, awards points and keeps misses for review', async () => {
    const lesson = newLesson();
    const before = (await call('GET', `/study/tracks/by-id/${trackId}/knowledge`)).body.concepts;
    events.take(user.user_id);
    const result = await answer(lesson.id, lesson.answers([0, 1, 2, 3]), 421);
    expect(result.status).toBe(200);
    expect(result.body).toMatchObject({
      score: { correct: 4, total: 4 },
      outcome: 'LEVEL_UP',
      level_before: 2,
      level_after: 3,
      level_label: 'Rank D',
      exp_awarded: 30,
      exp_result: { leveled_up: false, new_level: 1 },
      card_completed: false,
      lesson: { id: lesson.id, study_seconds: 421, answers: lesson.answers([0, 1, 2, 3]) },
    });
    expect(result.body.lesson.questions.every((question: object) => 'answer_index' in question && 'explanation' in question)).toBe(true);
    expect(answerEvents()).toEqual(['EXP:GAINED', 'STUDY:LESSON_ANSWERED', 'STUDY:LEVEL_UP', 'MEMORY:WRITTEN']);
    expect(await track()).toMatchObject({ level: 3, max_level_reached: 3, lessons_answered: 1, total_questions: 4, accuracy: 1 });
    const after = (await call('GET', `/study/tracks/by-id/${trackId}/knowledge`)).body.concepts;
    after.forEach((concept: { p_know: number; opportunities: number }, index: number) => {
      expect(concept.opportunities).toBeGreaterThan(0);
      expect(concept.p_know).toBeGreaterThan(before[index].p_know);
    });
    expect((await answer(lesson.id, lesson.answers([0]))).status).toBe(409);
    expect((await call('GET', '/study/review/stats')).body.total).toBe(0);
  });

  // The study streak counts days in a row ending today or yesterday; a missed day starts it again.
  it.each([
    [[5, 0], 1],
    [[0], 1],
    [[2, 1, 0], 3],
    [[3, 2, 1], 3],
    [[3, 2], 0],
    [[0, 0], 1],
  ])('answered %j days ago gives a streak of %i', async (daysAgo, streak) => {
    for (const [index, ago] of daysAgo.entries()) {
      const lesson = newLesson(index + 1);
      await answer(lesson.id, lesson.answers([0]));
      service.db.prepare('UPDATE study_lessons SET answered_at = ? WHERE id = ?').run(new Date(Date.now() - ago * 86_400_000).toISOString(), lesson.id);
    }
    expect((await track()).streak_days).toBe(streak);
  });

  it('sends misses to review as quizzes and takes a disputed, unanswered question as −1', async () => {
    const lesson = newLesson();
    const stored = JSON.parse((service.db.prepare('SELECT questions FROM study_lessons WHERE id = ?').get(lesson.id) as { questions: string }).questions);
    stored[3].disputed = true;
    service.db.prepare('UPDATE study_lessons SET questions = ? WHERE id = ?').run(JSON.stringify(stored), lesson.id);
    const answers = lesson.answers([0]);
    answers[3] = -1;
    const result = (await answer(lesson.id, answers)).body;
    expect(result).toMatchObject({ score: { correct: 1, total: 3 }, outcome: 'LEVEL_DOWN', level_after: 1, exp_awarded: 5 });
    const due = (await call('GET', '/study/review/due?limit=30')).body.items;
    expect(due.map((item: { kind: string; track_id: string }) => [item.kind, item.track_id])).toEqual([
      ['quiz', trackId],
      ['quiz', trackId],
    ]);
    expect(due[0].payload.prompt).toBe(stored[1].prompt);
  });

  it('refuses answers that do not fit the lesson, and other people\'s lessons, changing nothing', async () => {
    const lesson = newLesson();
    const stranger = await service.signUp('Bia');
    const cases: [string, unknown, number, string?][] = [
      ['too few answers', { answers: [0, 0], study_seconds: 1 }, 422],
      ['not an option', { answers: [0, 0, 0, 4], study_seconds: 1 }, 422],
      ['below −1', { answers: [0, 0, 0, -2], study_seconds: 1 }, 422],
      ['over twelve hours', { answers: [0, 0, 0, 0], study_seconds: 43_201 }, 422],
      ['no time', { answers: [0, 0, 0, 0] }, 422],
      ['another user', { answers: [0, 0, 0, 0], study_seconds: 1 }, 404, stranger.token],
    ];
    for (const [label, body, status, token] of cases) {
      expect((await call('POST', `/study/lessons/${lesson.id}/answer`, body, token)).status, label).toBe(status);
    }
    expect((await call('POST', '/study/lessons/nada/answer', { answers: [], study_seconds: 0 })).status).toBe(404);
    expect((await call('GET', `/study/tracks/by-id/${trackId}/pending`)).body).toMatchObject({ id: lesson.id, answered_at: null });
  });
});

describe('disputes', () => {
  it('takes a wrong question out of the count and recalculates the level of the latest lesson', async () => {
    const lesson = newLesson();
    await answer(lesson.id, lesson.answers([0, 1, 2]));
    expect(await track()).toMatchObject({ level: 2 });
    expect((await call('GET', '/study/review/stats')).body.total).toBe(1);
    events.take(user.user_id);
    const refused: [number, number][] = [
      [0, 409],
      [9, 422],
    ];
    for (const [index, status] of refused) expect((await dispute(lesson.id, index)).status).toBe(status);
    const result = await dispute(lesson.id, 3, 'a opção C também está certa');
    expect(result.body).toMatchObject({ score: { correct: 3, total: 3 }, level_moved: true, level_after: 3, exp_extra: 10, outcome: 'LEVEL_UP' });
    expect(result.body.lesson.questions[3]).toMatchObject({ disputed: true });
    expect(answerEvents()).toEqual(['EXP:GAINED', 'STUDY:QUESTION_DISPUTED', 'STUDY:LEVEL_UP']);
    expect(await track()).toMatchObject({ level: 3, total_questions: 3 });
    expect((await call('GET', '/study/review/stats')).body.total).toBe(0);
    expect((await dispute(lesson.id, 3)).status).toBe(409);
  });

  it('keeps the level once a later lesson was answered, and refuses a lesson not answered yet', async () => {
    const first = newLesson(1);
    const second = newLesson(2);
    expect((await dispute(first.id, 0)).status).toBe(409);
    await answer(first.id, first.answers([0, 1, 2]));
    await answer(second.id, second.answers([0, 1]));
    const result = await dispute(first.id, 3);
    expect(result.body).toMatchObject({ score: { correct: 3, total: 3 }, level_moved: false, level_after: 2, exp_extra: 0 });
    expect(await track()).toMatchObject({ level: 2 });
  });
});

describe('narration', () => {
  it('is prepared as a job through its states into real WAV parts, one per chapter', async () => {
    const lesson = newLesson();
    const path = `/study/lessons/${lesson.id}/narration`;
    expect((await call('GET', path)).body).toMatchObject({ status: null, enabled: true, operation_id: null });
    const started = (await call('POST', path)).body;
    expect(started).toMatchObject({ status: 'QUEUED', enabled: true, operation_id: expect.any(String) });
    const seen = new Set<string>();
    const ready = await eventually(
      async () => (await call('GET', path)).body,
      (narration) => {
        seen.add(narration.status);
        return narration.status === 'READY' || narration.status === 'ERROR';
      },
      60_000,
    );
    expect(ready).toMatchObject({ status: 'READY', operation_id: started.operation_id, error: null });
    expect(seen.has('SYNTHESIZING')).toBe(true);
    expect(ready.chapters[0].title).toBe('Abertura');
    expect(ready.chapters.at(-1).title).toBe('Recapitulação');
    expect(ready.chapters.some((chapter: { text: string }) => chapter.text.includes('$'))).toBe(false);
    expect([ready.completed_parts, ready.total_parts]).toEqual([ready.chapters.length, ready.chapters.length]);
    expect((await call('POST', path)).body.operation_id).toBe(started.operation_id);

    const audio = (part: number, token = user.token) =>
      fetch(`${service.base}${path}/${started.operation_id}/audio/${part}`, { headers: { Authorization: `Bearer ${token}` } });
    const first = await audio(0);
    expect(first.headers.get('content-type')).toBe('audio/wav');
    const bytes = Buffer.from(await first.arrayBuffer());
    expect([bytes.toString('ascii', 0, 4), bytes.toString('ascii', 8, 12), bytes.readUInt32LE(4) + 8]).toEqual(['RIFF', 'WAVE', bytes.length]);
    const stranger = await service.signUp('Bia');
    expect([(await audio(ready.total_parts)).status, (await audio(0, stranger.token)).status, (await call('POST', path, undefined, stranger.token)).status]).toEqual([
      404, 404, 404,
    ]);
  });
});
