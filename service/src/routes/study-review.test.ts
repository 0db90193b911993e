import { beforeAll, describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { recordEvents } from '../../test-support/event-recorder';
import { addReviewItem, type NewReviewItem } from '../domain/study/review-items';
import { REVIEW_DAILY_EXP_CAP } from '../domain/study/review-answers';
import { localDay, shiftDay } from '../domain/calendar';
import { sql } from '../store/statements';

const session = serviceWithFreshUser();
let events: ReturnType<typeof recordEvents>;
beforeAll(() => {
  events = recordEvents(session.service.hub);
});

const { call } = session;
const flashcard: NewReviewItem = { kind: 'flashcard_fact', origin: 'doubt', payload: { front: 'O que é um autovetor?', back: '$Av = \\lambda v$', hint: 'estica' } };
const quiz: NewReviewItem = {
  kind: 'quiz',
  origin: 'lesson',
  bloom: 'Aplicar',
  payload: { prompt: 'Quanto vale $\\log_2 8$?', options: ['2', '3', '4'], answer_index: 1, explanation: '$2^3 = 8$.' },
};
const add = (item: NewReviewItem, account = session.user) => addReviewItem(session.service.db, account.user_id, item).item;

describe('spaced review', () => {
  it('lists what is due without quiz answers, schedules each answer and tells the streams', async () => {
    const card = add(flashcard);
    const question = add(quiz);
    const due = (await call('GET', '/study/review/due?limit=30')).body;
    expect(due).toMatchObject({ total: 2, due_today: 2, exp_remaining: REVIEW_DAILY_EXP_CAP });
    expect(due.items.map((item: { id: string }) => item.id)).toEqual([card.id, question.id]);
    expect(due.items[1]).toMatchObject({ kind: 'quiz', bloom: 'Aplicar', lapses: 0, payload: { prompt: quiz.payload.prompt, options: ['2', '3', '4'] } });
    expect(due.items[1].payload).not.toHaveProperty('answer_index');
    expect(due.items[1].payload).not.toHaveProperty('explanation');
    events.take(session.user.user_id);

    const good = await call('POST', `/study/review/items/${card.id}`, { nota: 3 });
    expect(good.body).toMatchObject({ nota: 3, exp_awarded: 1, intervalo_dias: 3, exp_remaining: REVIEW_DAILY_EXP_CAP - 1 });
    expect(good.body).not.toHaveProperty('correct');
    expect(events.take(session.user.user_id)).toEqual(['EXP:GAINED', 'STUDY:ITEM_REVIEWED']);

    const wrong = await call('POST', `/study/review/items/${question.id}`, { choice: 2 });
    expect(wrong.body).toMatchObject({ correct: false, nota: 1, intervalo_dias: 1, item: { lapses: 0, payload: { answer_index: 1, explanation: '$2^3 = 8$.' } } });
    expect((await call('GET', '/study/review/stats')).body).toEqual({ total: 2, due_today: 0 });
    expect((await call('GET', '/study/review/due')).body.items).toEqual([]);
  });

  it('keeps scheduling past the daily points cap, without more points', async () => {
    const card = add(flashcard);
    sql(session.service.db, 'INSERT INTO study_review_log (user_id, item_id, day, nota, exp_awarded, reviewed_at) VALUES (?, ?, ?, 3, ?, ?)').run(
      session.user.user_id, card.id, localDay(), REVIEW_DAILY_EXP_CAP, new Date().toISOString(),
    );
    expect((await call('GET', '/study/review/due')).body.exp_remaining).toBe(0);
    events.take(session.user.user_id);
    const answer = await call('POST', `/study/review/items/${card.id}`, { nota: 4 });
    expect(answer.body).toMatchObject({ exp_awarded: 0, exp_remaining: 0, intervalo_dias: 8 });
    expect(events.take(session.user.user_id)).toEqual(['STUDY:ITEM_REVIEWED']);
  });

  it('takes one grade per due item: a double send, a retry or a grade before the item is due answer the recorded grade', async () => {
    const logged = (id: string) => sql(session.service.db, 'SELECT nota, exp_awarded FROM study_review_log WHERE item_id = ?').all(id);
    const card = add(flashcard);
    const question = add(quiz);
    events.take(session.user.user_id);

    const [first, second] = await Promise.all([
      call('POST', `/study/review/items/${card.id}`, { nota: 3 }),
      call('POST', `/study/review/items/${card.id}`, { nota: 3 }),
    ]);
    expect([first.status, second.status]).toEqual([200, 200]);
    expect(second.body).toEqual(first.body);
    expect(first.body).toMatchObject({ nota: 3, exp_awarded: 1, intervalo_dias: 3, exp_remaining: REVIEW_DAILY_EXP_CAP - 1 });

    const answered = await call('POST', `/study/review/items/${question.id}`, { choice: 2 });
    const retried = await call('POST', `/study/review/items/${question.id}`, { choice: 1 });
    expect(retried.body).toEqual(answered.body);
    expect(retried.body).toMatchObject({ correct: false, nota: 1, exp_awarded: 1 });

    // A day later the card is still three days from coming back: grading it now changes nothing.
    sql(session.service.db, 'UPDATE study_review_items SET due_on = ? WHERE id = ?').run(shiftDay(localDay(), 2), card.id);
    const early = await call('POST', `/study/review/items/${card.id}`, { nota: 1 });
    expect(early.body).toMatchObject({ nota: 3, intervalo_dias: 3, item: { lapses: 0 } });

    expect([logged(card.id), logged(question.id)]).toEqual([[{ nota: 3, exp_awarded: 1 }], [{ nota: 1, exp_awarded: 1 }]]);
    expect(events.take(session.user.user_id)).toEqual(['EXP:GAINED', 'STUDY:ITEM_REVIEWED', 'EXP:GAINED', 'STUDY:ITEM_REVIEWED']);
    expect((await call('GET', '/study/review/due')).body.exp_remaining).toBe(REVIEW_DAILY_EXP_CAP - 2);

    const later = add(flashcard);
    sql(session.service.db, 'UPDATE study_review_items SET due_on = ? WHERE id = ?').run(shiftDay(localDay(), 1), later.id);
    const notYet = await call('POST', `/study/review/items/${later.id}`, { nota: 3 });
    expect(notYet).toMatchObject({ status: 409, body: { detail: 'Este item ainda não voltou para a revisão.' } });
    expect(logged(later.id)).toEqual([]);
  });

  it('refuses bad answers and other people\'s items, changing nothing', async () => {
    const card = add(flashcard);
    const question = add(quiz);
    const stranger = await session.service.signUp('Bia');
    const cases: [string, string, unknown, number, string?][] = [
      ['grade out of scale', card.id, { nota: 5 }, 422],
      ['flashcard without a grade', card.id, { choice: 1 }, 422],
      ['quiz without a choice', question.id, { nota: 3 }, 422],
      ['option that does not exist', question.id, { choice: 3 }, 422],
      ['not a number', question.id, { choice: '1' }, 422],
      ['unknown item', 'nada', { nota: 3 }, 404],
      ['another user\'s item', card.id, { nota: 3 }, 404, stranger.token],
    ];
    for (const [label, id, body, status, token] of cases) {
      expect((await call('POST', `/study/review/items/${id}`, body, token)).status, label).toBe(status);
    }
    expect((await call('GET', '/study/review/stats')).body).toEqual({ total: 2, due_today: 2 });
    expect((await call('GET', '/study/review/due?limit=0')).status).toBe(422);
  });

  it('adds an item once per origin key and refuses unusable ones', async () => {
    const first = addReviewItem(session.service.db, session.user.user_id, { ...flashcard, origin_key: 'doubt-7' });
    const again = addReviewItem(session.service.db, session.user.user_id, { ...flashcard, origin_key: 'doubt-7' });
    expect([first.created, again.created, again.item.id]).toEqual([true, false, first.item.id]);
    const stranger = await session.service.signUp('Bia');
    const strangerTrack = (await session.service.api('POST', `/study/tracks/${stranger.user_id}`, { token: stranger.token, body: { title: 'Dela' } })).body.id;
    const refused: [NewReviewItem, number][] = [
      [{ ...flashcard, payload: { front: ' ', back: 'x' } }, 422],
      [{ ...quiz, payload: { ...quiz.payload as object, answer_index: 3 } } as NewReviewItem, 422],
      [{ ...quiz, payload: { prompt: 'p', options: ['só uma'], answer_index: 0 } }, 422],
      [{ ...flashcard, kind: 'mapa' } as unknown as NewReviewItem, 422],
      [{ ...flashcard, track_id: strangerTrack }, 404],
    ];
    for (const [item, status] of refused) expect(() => addReviewItem(session.service.db, session.user.user_id, item)).toThrow(expect.objectContaining({ status }));
    expect((await call('GET', '/study/review/stats')).body.total).toBe(1);
  });
});
