import { describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { refusedAt } from '../../test-support/refusals';
import { localDay } from '../domain/calendar';

const session = serviceWithFreshUser();

const { call } = session;
const create = (title: string, difficulty = 1, list = 'To Do') => call('POST', '/board/cards', { title, difficulty, list });
const board = async () => (await call('GET', '/board')).body;
const titlesByColumn = async () =>
  Object.fromEntries((await board()).columns.map((column: any) => [column.name, column.cards.map((card: any) => card.title)]));

describe('board', () => {
  it('starts with the three columns, empty, and the sprint open', async () => {
    expect(await board()).toEqual({
      columns: [
        { id: 'to-do', name: 'To Do', cards: [] },
        { id: 'doing', name: 'Doing', cards: [] },
        { id: 'done', name: 'Done', cards: [] },
      ],
      can_finalize_sprint: true,
    });
  });

  it('creates cards at the top of their column, charging energy by difficulty', async () => {
    const first = await create('Primeira', 2);
    expect(first.status).toBe(201);
    expect(first.body).toEqual({
      card: {
        id: expect.any(String),
        title: 'Primeira',
        name: '(2) Primeira',
        list: 'To Do',
        difficulty: 2,
        desc: '',
        due: null,
        due_complete: false,
        labels: [],
        minutes: 0,
      },
      stamina_current: 112,
    });
    expect((await create('Segunda', 5)).body.stamina_current).toBe(91);
    expect((await titlesByColumn())['To Do']).toEqual(['Segunda', 'Primeira']);
  });

  it('refuses a card it cannot pay for with the reason, the need and the energy left, and creates nothing', async () => {
    await create('Grande', 21);
    const refused = await create('Grande demais', 21);
    expect(refused.status).toBe(409);
    expect(refused.body.detail).toMatchObject({ reason: 'stamina_insufficient', needed: 89, stamina_current: 31 });
    expect((await titlesByColumn())['To Do']).toEqual(['Grande']);
  });

  it.each([
    ['an empty title', { title: '  ', difficulty: 1, list: 'To Do' }, 'O título do card não pode ficar vazio.'],
    ['a difficulty off the scale', { title: 'x', difficulty: 4, list: 'To Do' }, refusedAt('difficulty')],
    ['an unknown column', { title: 'x', difficulty: 1, list: 'Backlog' }, refusedAt('list')],
    ['a text difficulty', { title: 'x', difficulty: '2', list: 'To Do' }, refusedAt('difficulty')],
  ])('refuses a card with %s without spending energy', async (_case, body, detail) => {
    const answer = await call('POST', '/board/cards', body);
    expect(answer.status).toBe(422);
    expect(answer.body.detail).toEqual(detail);
    const profile = await call('GET', `/game/profile/${session.user.user_id}`);
    expect(profile.body.stamina_current).toBe(120);
  });

  it('updates only the fields given; a date deadline ends that day in São Paulo and clear_due removes it', async () => {
    const card = (await create('Antes', 3)).body.card;
    const updated = await call('PATCH', `/board/cards/${card.id}`, { title: 'Depois', due: '2026-03-10' });
    expect(updated.body).toMatchObject({ title: 'Depois', difficulty: 3, due: '2026-03-11T02:59:00.000Z' });
    expect((await call('PATCH', `/board/cards/${card.id}`, { clear_due: true, desc: 'nota' })).body).toMatchObject({ due: null, desc: 'nota' });
  });

  it.each([
    ['due and clear_due together', { due: '2026-03-10', clear_due: true }],
    ['a date that does not exist', { due: '2026-02-30' }],
    ['a difficulty off the scale', { difficulty: 0 }],
  ])('refuses an update with %s and leaves the card as it was', async (_case, patch) => {
    const card = (await create('Intacto', 2)).body.card;
    expect((await call('PATCH', `/board/cards/${card.id}`, patch)).status).toBe(422);
    expect((await board()).columns[0].cards[0]).toEqual(card);
  });

  it('moves a card; entering Done completes it and pays points, leaving Done reopens it', async () => {
    const card = (await create('Tarefa', 5)).body.card;
    const doing = await call('POST', `/board/cards/${card.id}/move`, { list: 'Doing', source: 'manual', pos: 'top' });
    expect(doing.body).toMatchObject({ id: card.id, list: 'Doing', due_complete: false });

    const done = await call('POST', `/board/cards/${card.id}/move`, { list: 'Done' });
    expect(done.body).toMatchObject({ list: 'Done', due_complete: true });
    expect((await call('GET', `/game/profile/${session.user.user_id}`)).body).toMatchObject({ exp: 50, streak_days: 1 });

    await call('POST', `/board/cards/${card.id}/move`, { list: 'To Do' });
    const today = (await call('GET', `/game/daily/${session.user.user_id}/${localDay()}`)).body;
    expect(today).toMatchObject({ target_met: false, cards_completed: 0 });
  });

  it('counts completed cards, archived ones included, and the minutes of sealed hunts in the statistics', async () => {
    const first = (await create('Um')).body.card;
    const second = (await create('Dois')).body.card;
    await call('POST', `/board/cards/${first.id}/move`, { list: 'Done' });
    await call('POST', `/board/cards/${second.id}/move`, { list: 'Done' });
    await call('DELETE', `/board/cards/${first.id}`);
    await call('POST', '/game/pomodoro/complete', { card_id: second.id, logged_minutes: 25 });
    expect((await call('GET', '/board/stats')).body).toEqual({
      sprints_finalized: 0,
      cards_completed_total: 2,
      cards_completed_week: 2,
      hunt_minutes_total: 25,
      streak_days: 1,
    });
  });

  it('archives a card out of the board with 204', async () => {
    const card = (await create('Arquivar')).body.card;
    expect((await call('DELETE', `/board/cards/${card.id}`)).status).toBe(204);
    expect((await titlesByColumn())['To Do']).toEqual([]);
    expect((await call('DELETE', `/board/cards/${card.id}`)).status).toBe(404);
  });

  it("never touches another user's card", async () => {
    const card = (await create('Minha')).body.card;
    const intruder = await session.service.signUp();
    const as = (method: string, path: string, body?: unknown) => session.service.api(method, path, { token: intruder.token, body });
    for (const answer of [
      await as('PATCH', `/board/cards/${card.id}`, { title: 'Roubada' }),
      await as('POST', `/board/cards/${card.id}/move`, { list: 'Done' }),
      await as('DELETE', `/board/cards/${card.id}`),
    ]) {
      expect(answer.status).toBe(404);
    }
    expect((await board()).columns[0].cards[0]).toEqual(card);
  });

  it('keeps an id with SQL in it as plain data', async () => {
    const answer = await call('PATCH', `/board/cards/${encodeURIComponent("x' OR '1'='1")}`, { title: 'Todas' });
    expect(answer.status).toBe(404);
  });
});
