import { beforeAll, describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { recordEvents } from '../../test-support/event-recorder';
import { goalReward, projectLevel } from '../domain/project-levels';

const session = serviceWithFreshUser();
let events: ReturnType<typeof recordEvents>;
beforeAll(() => {
  events = recordEvents(session.service.hub);
});

const { call } = session;
const newProject = async (name = 'Site') => (await call('POST', '/projects', { name, description: 'Portfólio' })).body.id as string;
const project = async (id: string) => (await call('GET', `/projects/${id}`)).body;
const newCard = async (title: string, list = 'To Do') => (await call('POST', '/board/cards', { title, difficulty: 1, list })).body.card.id as string;
const seal = (cardId: string, minutes: number, sessionId: string) =>
  call('POST', '/game/pomodoro/complete', { card_id: cardId, logged_minutes: minutes, session_id: sessionId });

describe('project levels and rewards', () => {
  it.each([
    [0, { level: 1, progress_percent: 0, minutes_to_next: 60 }],
    [30, { level: 1, progress_percent: 50, minutes_to_next: 30 }],
    [60, { level: 2, progress_percent: 0, minutes_to_next: 120 }],
    [2999, { level: 9, minutes_to_next: 1 }],
    [3000, { level: 10, progress_percent: 100, minutes_to_next: null }],
    [99_999, { level: 10, minutes_to_next: null }],
  ])('%i minutes make %o', (total, expected) => {
    expect(projectLevel(total)).toMatchObject(expected);
  });

  it.each([
    [60, 0, 10],
    [600, 0, 50],
    [12, 0, 5],
    [700, 100, 50],
  ])('a goal of %i over %i pays %i', (target, total, reward) => {
    expect(goalReward(target, total)).toBe(reward);
  });
});

describe('projects', () => {
  it('creates, lists, reads and edits a project', async () => {
    const id = await newProject();
    expect(events.take(session.user.user_id)).toEqual(['PROJECT:CREATED']);
    expect((await call('GET', '/projects')).body).toEqual([
      { id, name: 'Site', status: 'ACTIVE', level: 1, level_label: 'Semente', total_minutes: 0 },
    ]);
    await call('PATCH', `/projects/${id}`, { name: 'Site novo', description: 'Com blog' });
    expect(await project(id)).toEqual({
      id,
      name: 'Site novo',
      description: 'Com blog',
      status: 'ACTIVE',
      level: 1,
      level_label: 'Semente',
      total_minutes: 0,
      progress_percent: 0,
      minutes_to_next: 60,
      tasks: [],
      goals: [],
      recent_entries: [],
    });
  });

  it('creates a task on the board, labelled and linked, without duplicate labels', async () => {
    const id = await newProject();
    const created = await call('POST', `/projects/${id}/tasks`, {
      title: ' Escrever o texto ',
      difficulty: 3,
      desc: 'Rascunho',
      due: '2026-05-01',
      labels: ['a', 'b', 'a'],
    });
    expect(created.status).toBe(201);
    const [task] = (await project(id)).tasks;
    expect(task).toMatchObject({ title: 'Escrever o texto', list: 'To Do', difficulty: 3, labels: ['a', 'b'], available: true, minutes: 0 });
    const board = (await call('GET', '/board')).body;
    expect(board.columns[0].cards[0]).toMatchObject({ id: created.body.card_id, desc: 'Rascunho', due: '2026-05-02T02:59:00.000Z' });
  });

  it("adopts a card's minutes once and shows an archived card as unavailable", async () => {
    const id = await newProject();
    const card = await newCard('Antiga');
    await seal(card, 40, 'antes');
    expect((await call('POST', `/projects/${id}/tasks/link`, { card_id: card })).body).toEqual({ card_id: card, adopted_minutes: 40 });
    expect((await call('POST', `/projects/${id}/tasks/link`, { card_id: card })).status).toBe(409);
    const adopted = await project(id);
    expect(adopted.total_minutes).toBe(40);
    expect(adopted.recent_entries).toEqual([
      expect.objectContaining({ minutes: 40, source: 'adoption', session_id: `adoption:${card}`, card_id: card }),
    ]);
    await call('DELETE', `/board/cards/${card}`);
    expect((await project(id)).tasks[0]).toMatchObject({ card_id: card, available: false, minutes: 40 });
  });

  it('credits a sealed hunt on a task to its project, levelling up and paying each crossed goal once', async () => {
    const id = await newProject();
    const card = await newCard('Tarefa do projeto');
    await call('POST', `/projects/${id}/tasks/link`, { card_id: card });
    await call('POST', `/projects/${id}/goals`, { title: 'Primeira hora', target_minutes: 60 });
    const expBefore = (await call('GET', `/game/profile/${session.user.user_id}`)).body.exp;
    events.take(session.user.user_id);

    const sealed = await seal(card, 70, 'sessao-1');
    expect(sealed.body.project_progress).toEqual([
      {
        project: { id, name: 'Site', level: 2, level_label: 'Broto' },
        project_name: 'Site',
        level: 2,
        level_label: 'Broto',
        leveled_up: true,
        minutes_added: 70,
        total_minutes: 70,
        goals_achieved: [{ id: expect.any(String), title: 'Primeira hora' }],
      },
    ]);
    expect(events.take(session.user.user_id)).toEqual(
      expect.arrayContaining(['POMODORO:COMPLETED', 'EXP:GAINED', 'PROJECT:PROGRESS', 'PROJECT:LEVEL_UP', 'PROJECT:GOAL_ACHIEVED']),
    );
    // A retried seal of the same session credits nothing more.
    expect((await seal(card, 70, 'sessao-1')).body.project_progress).toEqual([]);
    await seal(card, 5, 'sessao-2');
    const after = await project(id);
    expect(after.total_minutes).toBe(75);
    expect(after.goals).toEqual([
      { id: expect.any(String), title: 'Primeira hora', target_minutes: 60, status: 'ACHIEVED', achieved_at: expect.any(String), reward_exp: 10 },
    ]);
    expect((await call('GET', `/game/profile/${session.user.user_id}`)).body.exp).toBe(expBefore + 10);
  });

  it('refuses a goal at or below the current total', async () => {
    const id = await newProject();
    const card = await newCard('Com tempo');
    await seal(card, 30, 's');
    await call('POST', `/projects/${id}/tasks/link`, { card_id: card });
    const refused = await call('POST', `/projects/${id}/goals`, { title: 'Já passou', target_minutes: 30 });
    expect(refused.status).toBe(422);
    expect(refused.body.detail).toBe('A meta precisa passar do total atual de 30 minutos.');
    const accepted = await call('POST', `/projects/${id}/goals`, { title: 'Futuro', target_minutes: 90 });
    expect(accepted.body).toMatchObject({ reward_exp: 10, status: 'ACTIVE', achieved_at: null });
    expect((await project(id)).goals).toHaveLength(1);
  });

  it.each([
    ['POST', '/projects', { name: '  ' }],
    ['PATCH', '/projects/{id}', { status: 'PERDIDO' }],
    ['POST', '/projects/{id}/tasks', { title: 'x', difficulty: 4 }],
    ['POST', '/projects/{id}/tasks', { title: 'x', difficulty: 1, labels: 'a,b' }],
    ['POST', '/projects/{id}/tasks/link', {}],
    ['POST', '/projects/{id}/goals', { title: 'x', target_minutes: 1.5 }],
  ])('%s %s with a bad body is a 422 that changes nothing', async (method, path, body) => {
    const id = await newProject();
    const before = [await project(id), (await call('GET', '/projects')).body];
    expect((await call(method, path.replace('{id}', id), body)).status).toBe(422);
    expect([await project(id), (await call('GET', '/projects')).body]).toEqual(before);
  });

  it("answers 404 for another user's project and leaves it alone", async () => {
    const id = await newProject();
    const intruder = await session.service.signUp();
    const as = (method: string, path: string, body?: unknown) => session.service.api(method, path, { token: intruder.token, body });
    const card = (await as('POST', '/board/cards', { title: 'Dele', difficulty: 1, list: 'To Do' })).body.card.id;
    for (const answer of [
      await as('GET', `/projects/${id}`),
      await as('PATCH', `/projects/${id}`, { name: 'Roubado' }),
      await as('POST', `/projects/${id}/tasks`, { title: 'x', difficulty: 1 }),
      await as('POST', `/projects/${id}/tasks/link`, { card_id: card }),
      await as('POST', `/projects/${id}/goals`, { title: 'x', target_minutes: 10 }),
    ]) {
      expect(answer.status).toBe(404);
    }
    // Nor can a project adopt a card that belongs to someone else.
    expect((await call('POST', `/projects/${id}/tasks/link`, { card_id: card })).status).toBe(404);
    expect(await project(id)).toMatchObject({ name: 'Site', tasks: [], goals: [] });
    expect((await as('GET', '/projects')).body).toEqual([]);
  });
});
