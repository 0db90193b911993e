import { beforeAll, describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { recordEvents } from '../../test-support/event-recorder';
import { localDay, shiftDay } from '../domain/calendar';

const session = serviceWithFreshUser();
let heard: ReturnType<typeof recordEvents>;
beforeAll(() => {
  heard = recordEvents(session.service.hub);
});

const { call } = session;
const recentQuestEvents = async () =>
  (await call('GET', '/events/recent?category=rotina')).body.events.map((e: { event: string; metadata: { title?: string } }) => [e.event, e.metadata.title]);
const suggest = async (goal = 'Estudar Python diariamente', extra: object = {}) =>
  (await call('POST', '/recurring/suggest', { goal, ...extra })).body.suggestions;

describe('the recurring planner', () => {
  it('builds suggestions from the objective: the same objective always gives the same ones', async () => {
    const first = await suggest('Estudar Python diariamente', { context: 'à noite', duration_days: 30 });
    expect(first).toHaveLength(3);
    for (const suggestion of first) {
      expect(suggestion).toMatchObject({
        title: expect.stringContaining('Estudar Python diariamente'),
        recurrence: expect.stringMatching(/^(DAILY|WEEKDAY|WEEKLY|BIWEEKLY)$/),
        objective_per_day: expect.any(String),
        card_difficulty: expect.any(Number),
        card_name_template: expect.any(String),
        card_labels: expect.any(String),
        duration_days: 30,
      });
    }
    expect(await suggest('Estudar Python diariamente', { context: 'à noite', duration_days: 30 })).toEqual(first);
    expect((await suggest('Estudar Python diariamente'))[0].duration_days).toBe(90);
  });

  it('refines every previous suggestion by the feedback and keeps what the planner added to them', async () => {
    const previous = (await suggest('Aprender violão', { duration_days: 60 })).map((s: object, i: number) => ({ ...s, ordem: i }));
    const answer = await call('POST', '/recurring/refine', {
      goal: 'Aprender violão', context: '', duration_days: 60, previous_suggestions: previous,
      feedback: 'duração muito longa, dificuldade muito alta, prefiro exercícios práticos',
    });
    expect(answer.status).toBe(200);
    const refined = answer.body.suggestions;
    expect(refined).toHaveLength(previous.length);
    refined.forEach((suggestion: any, index: number) => {
      expect(suggestion.ordem).toBe(index);
      expect(suggestion.duration_days).toBe(30);
      expect(suggestion.card_difficulty).toBeLessThanOrEqual(previous[index].card_difficulty);
      expect(suggestion.objective_per_day).toMatch(/^Exercício prático/);
    });
  });

  it.each([
    ['suggest', { goal: '   ' }],
    ['suggest', { goal: 'Correr', duration_days: 0 }],
    ['suggest', { goal: 'Correr', duration_days: 366 }],
    ['refine', { goal: 'Correr', context: '', duration_days: 30, previous_suggestions: [], feedback: 'mais curto' }],
    ['refine', { goal: 'Correr', context: '', duration_days: 30, previous_suggestions: [{ title: 'x' }], feedback: 'mais curto' }],
    ['refine', { goal: 'Correr', context: '', duration_days: 30, previous_suggestions: [{}], feedback: ' ' }],
  ])('refuses %s with %j as 422', async (action, body) => {
    const answer = await call('POST', `/recurring/${action}`, body);
    expect(answer.status).toBe(422);
    expect(answer.body.detail.length).toBeGreaterThan(0);
  });

  it('asks for a session', async () => {
    expect((await session.service.api('POST', '/recurring/suggest', { body: { goal: 'Correr' } })).status).toBe(401);
  });
});

describe('recurring quests', () => {
  async function create(goal = 'Meditar', index = 0) {
    const answer = await call('POST', `/recurring/${session.user.user_id}/create`, (await suggest(goal, { duration_days: 10 }))[index]);
    expect(answer.status).toBe(201);
    return answer.body;
  }

  it('creates a quest from an approved suggestion and lists it, filtered by status', async () => {
    const quest = await create();
    expect(quest).toMatchObject({ status: 'ACTIVE', progress_current: 0, progress_total: 10, custom_days: [] });
    expect(quest.start_date).toMatch(/^\d{4}-\d{2}-\d{2}$/);
    expect(new Date(quest.end_date).getTime() - new Date(quest.start_date).getTime()).toBe(9 * 86_400_000);
    expect((await call('GET', `/game/recurring/${session.user.user_id}`)).body).toEqual([quest]);
    expect((await call('GET', `/game/recurring/${session.user.user_id}?status=PAUSED`)).body).toEqual([]);
    expect((await call('GET', `/game/recurring/${session.user.user_id}?status=ONTEM`)).status).toBe(422);
    expect(await recentQuestEvents()).toEqual([['RECURRING_CREATED', quest.title]]);
  });

  it('pauses, resumes, completes and deletes a quest, telling each change live and the journey what it names', async () => {
    const quest = await create();
    heard.take(session.user.user_id);
    for (const status of ['PAUSED', 'ACTIVE', 'COMPLETED']) {
      expect((await call('PUT', `/game/recurring/${session.user.user_id}/${quest.id}`, { status })).body.status).toBe(status);
    }
    expect((await call('DELETE', `/recurring/${session.user.user_id}/${quest.id}`)).status).toBe(204);
    expect((await call('GET', `/game/recurring/${session.user.user_id}`)).body).toEqual([]);
    expect(heard.take(session.user.user_id)).toEqual([
      'QUEST:RECURRING_UPDATED', 'QUEST:RECURRING_UPDATED', 'QUEST:RECURRING_COMPLETED', 'QUEST:RECURRING_DELETED',
    ]);
    expect((await recentQuestEvents()).map(([event]: string[]) => event)).toEqual(['RECURRING_COMPLETED', 'RECURRING_CREATED']);
  });

  it("answers 404 for another user's quest and 403 for another user's path, changing nothing", async () => {
    const quest = await create();
    const other = await session.service.signUp();
    const asOther = (method: string, path: string, body?: unknown) => call(method, path, body, other.token);
    expect((await asOther('PUT', `/game/recurring/${other.user_id}/${quest.id}`, { status: 'PAUSED' })).status).toBe(404);
    expect((await asOther('DELETE', `/recurring/${other.user_id}/${quest.id}`)).status).toBe(404);
    for (const [method, path] of [
      ['GET', `/game/recurring/${session.user.user_id}`],
      ['PUT', `/game/recurring/${session.user.user_id}/${quest.id}`],
      ['DELETE', `/recurring/${session.user.user_id}/${quest.id}`],
      ['POST', `/recurring/${session.user.user_id}/create`],
    ]) {
      expect((await asOther(method, path, method === 'GET' ? undefined : { status: 'PAUSED' })).status).toBe(403);
    }
    expect((await call('GET', `/game/recurring/${session.user.user_id}`)).body).toEqual([quest]);
  });

  it.each([
    ['a suggestion without a title', { recurrence: 'DAILY', card_difficulty: 2, duration_days: 5 }],
    ['an unknown recurrence', { title: 'X', recurrence: 'HOURLY', card_difficulty: 2, duration_days: 5 }],
    ['a difficulty off the board', { title: 'X', recurrence: 'DAILY', card_difficulty: 4, duration_days: 5 }],
    ['custom days that are not days', { title: 'X', recurrence: 'CUSTOM', card_difficulty: 2, duration_days: 5, custom_days: 'seg' }],
  ])('refuses to create from %s', async (_case, body) => {
    expect((await call('POST', `/recurring/${session.user.user_id}/create`, body)).status).toBe(422);
    expect((await call('GET', `/game/recurring/${session.user.user_id}`)).body).toEqual([]);
  });

  it('refuses an unknown status with 422 and keeps the quest as it was', async () => {
    const quest = await create();
    expect((await call('PUT', `/game/recurring/${session.user.user_id}/${quest.id}`, { status: 'DONE' })).status).toBe(422);
    expect((await call('GET', `/game/recurring/${session.user.user_id}`)).body[0].status).toBe('ACTIVE');
  });
});

describe('recurring cards on the board', () => {
  const base = { description: '', objective_per_day: 'Ler 20 páginas', card_difficulty: 2, card_name_template: 'Ler 20 páginas', card_labels: 'leitura, rotina', duration_days: 2 };
  const createQuest = async (extra: object) => (await call('POST', `/recurring/${session.user.user_id}/create`, { ...base, title: 'Leitura diária', recurrence: 'DAILY', ...extra })).body;
  const boardCards = async () => (await call('GET', '/board')).body.columns.flatMap((column: { cards: unknown[] }) => column.cards) as { id: string; title: string; list: string; due: string; labels: { name: string }[] }[];
  const sync = async () => (await call('POST', '/sync')).body;
  const paid = async () => {
    const log = (await call('GET', `/game/exp/${session.user.user_id}?limit=20`)).body as { source: string; amount: number }[];
    const bySource: Record<string, number[]> = {};
    for (const entry of log.filter((item) => item.source.startsWith('RECURRING')).reverse()) (bySource[entry.source] ??= []).push(entry.amount);
    return bySource;
  };
  const dayEvents = async () =>
    ((await call('GET', '/events/recent?category=rotina')).body.events as { event: string; metadata: { progress_current?: number } }[])
      .filter((event) => event.metadata.progress_current !== undefined)
      .reverse()
      .map((event) => [event.event, event.metadata.progress_current]);

  it("puts today's and tomorrow's card of a daily quest on the board once, however often it syncs", async () => {
    await createQuest({});
    expect(await sync()).toMatchObject({ status: 'ok', recurring_cards_created: 2 });
    expect((await sync()).recurring_cards_created).toBe(0);
    const cards = await boardCards();
    expect(cards.map((card) => [card.title, card.list])).toEqual([['Ler 20 páginas', 'To Do'], ['Ler 20 páginas', 'To Do']]);
    expect(cards.map((card) => card.labels.map((label) => label.name).sort())).toEqual([['leitura', 'rotina'], ['leitura', 'rotina']]);
    const dues = cards.map((card) => new Date(card.due).toLocaleDateString('sv-SE', { timeZone: 'America/Sao_Paulo' })).sort();
    expect(dues).toEqual([localDay(), shiftDay(localDay(), 1)]);
    expect((await recentQuestEvents()).filter(([event]: string[]) => event === 'RECURRING_DAY_MATERIALIZED')).toHaveLength(2);
  });

  it('counts a day when its card is done, pays it once, and completes the quest on its last day', async () => {
    const quest = await createQuest({ reward_exp_per_day: 15 });
    await sync();
    const cards = await boardCards();
    for (const card of cards) {
      await call('POST', `/board/cards/${card.id}/move`, { list: 'Done' });
      await call('POST', `/board/cards/${card.id}/move`, { list: 'Doing' });
      await call('POST', `/board/cards/${card.id}/move`, { list: 'Done' });
    }
    const [stored] = (await call('GET', `/game/recurring/${session.user.user_id}`)).body;
    expect(stored).toMatchObject({ id: quest.id, progress_current: 2, progress_total: 2, status: 'COMPLETED' });
    expect(await paid()).toEqual({ RECURRING_QUEST_DAY: [15, 15], RECURRING_QUEST_COMPLETE: [15] });
    expect(await dayEvents()).toEqual([
      ['RECURRING_DAY_COMPLETED', 1], ['RECURRING_PROGRESS', 1],
      ['RECURRING_DAY_COMPLETED', 2], ['RECURRING_PROGRESS', 2], ['RECURRING_COMPLETED', 2],
    ]);
    // A completed quest puts no more cards on the board.
    expect((await sync()).recurring_cards_created).toBe(0);
  });

  it('still counts the days of a quest marked done early, and its last day pays the bonus without telling it done again', async () => {
    const quest = await createQuest({ reward_exp_per_day: 15 });
    await sync();
    expect((await call('PUT', `/game/recurring/${session.user.user_id}/${quest.id}`, { status: 'COMPLETED' })).status).toBe(200);
    for (const card of await boardCards()) await call('POST', `/board/cards/${card.id}/move`, { list: 'Done' });
    expect((await call('GET', `/game/recurring/${session.user.user_id}`)).body).toMatchObject([{ progress_current: 2, status: 'COMPLETED' }]);
    expect(await paid()).toEqual({ RECURRING_QUEST_DAY: [15, 15], RECURRING_QUEST_COMPLETE: [15] });
    expect((await recentQuestEvents()).filter(([event]: string[]) => event === 'RECURRING_COMPLETED')).toHaveLength(1);
  });

  it('pays a bonus of a tenth of what the days paid on a long quest', async () => {
    const quest = await createQuest({ reward_exp_per_day: 15, duration_days: 30 });
    session.service.db.prepare('UPDATE recurring_quests SET progress_current = 29 WHERE id = ?').run(quest.id);
    await sync();
    await call('POST', `/board/cards/${(await boardCards())[0].id}/move`, { list: 'Done' });
    expect(await paid()).toEqual({ RECURRING_QUEST_DAY: [15], RECURRING_QUEST_COMPLETE: [45] });
  });

  it.each([
    ['a paused quest', { status: 'PAUSED' }, 0],
    ['a quest on Sundays only', { recurrence: 'CUSTOM', custom_days: ['dom'] }, null],
    ['a weekday quest', { recurrence: 'WEEKDAY' }, null],
  ])('follows the schedule of %s', async (_case, extra, expected) => {
    const { status, ...shape } = extra as { status?: string };
    const quest = await createQuest(shape);
    if (status) await call('PUT', `/game/recurring/${session.user.user_id}/${quest.id}`, { status });
    const days = [localDay(), shiftDay(localDay(), 1)];
    const weekday = (day: string) => new Date(`${day}T12:00:00Z`).getUTCDay();
    const due = expected ?? days.filter((day) => ('custom_days' in shape ? weekday(day) === 0 : weekday(day) >= 1 && weekday(day) <= 5)).length;
    expect((await sync()).recurring_cards_created).toBe(due);
  });

  it('keeps its cards when the quest is deleted', async () => {
    const quest = await createQuest({});
    await sync();
    expect((await call('DELETE', `/recurring/${session.user.user_id}/${quest.id}`)).status).toBe(204);
    expect(await boardCards()).toHaveLength(2);
  });
});
