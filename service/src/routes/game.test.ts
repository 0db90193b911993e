import { describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { localDay } from '../domain/calendar';
import { seedDemo } from '../seed/demo-seed';

const session = serviceWithFreshUser();

const { call } = session;
async function completeCards(count: number) {
  for (let index = 0; index < count; index += 1) {
    const card = (await call('POST', '/board/cards', { title: `T${index}`, difficulty: 1, list: 'To Do' })).body.card;
    await call('POST', `/board/cards/${card.id}/move`, { list: 'Done' });
  }
}

describe('paths that name a user', () => {
  it.each([
    '/game/profile/{other}',
    `/game/daily/{other}/2026-01-01`,
    '/game/desafio/{other}',
    '/game/exp/{other}',
    '/game/quests/{other}',
    '/study/tracks/{other}',
  ])("refuse another user's %s with 403", async (path) => {
    const other = await session.service.signUp();
    expect((await call('GET', path.replace('{other}', other.user_id))).status).toBe(403);
  });
});

describe('game profile, daily survival and challenge', () => {
  it('starts a new player at level 1 with full energy', async () => {
    expect((await call('GET', `/game/profile/${session.user.user_id}`)).body).toEqual({
      user_id: session.user.user_id,
      level: 1,
      rank: 'E',
      player_class: 'HUNTER_E',
      exp: 0,
      exp_to_next: 100,
      streak_days: 0,
      stamina_current: 120,
      stamina_max: 120,
    });
  });

  it('counts the cards completed on a day and refuses a date that is not one', async () => {
    await completeCards(2);
    expect((await call('GET', `/game/daily/${session.user.user_id}/${localDay()}`)).body).toMatchObject({ target_met: true, cards_completed: 2 });
    expect((await call('GET', `/game/daily/${session.user.user_id}/1999-01-01`)).body).toMatchObject({ target_met: false, cards_completed: 0 });
    expect((await call('GET', `/game/daily/${session.user.user_id}/ontem`)).status).toBe(422);
  });

  it('pays the challenge once, only when it is met', async () => {
    const desafio = `/game/desafio/${session.user.user_id}`;
    expect((await call('GET', desafio)).body).toMatchObject({
      concluido: false,
      recompensa_reivindicada: false,
      desafio: { titulo: expect.any(String), recompensa_exp: 50, progresso: 0, alvo: 3 },
    });
    expect((await call('POST', `${desafio}/reivindicar`)).status).toBe(409);

    await completeCards(3);
    const claimed = await call('POST', `${desafio}/reivindicar`);
    expect(claimed.body).toMatchObject({ concluido: true, recompensa_reivindicada: true, desafio: { progresso: 3 } });
    const expAfterClaim = (await call('GET', `/game/profile/${session.user.user_id}`)).body.exp;
    expect((await call('POST', `${desafio}/reivindicar`)).body.recompensa_reivindicada).toBe(true);
    expect((await call('GET', `/game/profile/${session.user.user_id}`)).body.exp).toBe(expAfterClaim);
  });

  it('pays a card once, however often it goes in and out of Done', async () => {
    const card = (await call('POST', '/board/cards', { title: 'Vai e volta', difficulty: 8, list: 'Doing' })).body.card;
    for (let round = 0; round < 5; round += 1) {
      await call('POST', `/board/cards/${card.id}/move`, { list: 'Done' });
      await call('POST', `/board/cards/${card.id}/move`, { list: 'Doing' });
    }
    await call('POST', `/board/cards/${card.id}/move`, { list: 'Done' });
    expect((await call('GET', `/game/profile/${session.user.user_id}`)).body).toMatchObject({ level: 1, exp: 80 });
    expect((await call('GET', `/game/exp/${session.user.user_id}?limit=15`)).body).toHaveLength(1);
    expect((await call('GET', `/game/daily/${session.user.user_id}/${localDay()}`)).body).toMatchObject({ cards_completed: 1 });
  });

  it('levels up when the points pass the threshold, and logs where the points came from, newest first', async () => {
    const card = (await call('POST', '/board/cards', { title: 'Épica', difficulty: 13, list: 'Doing' })).body.card;
    await call('POST', `/board/cards/${card.id}/move`, { list: 'Done' });
    await completeCards(1);
    expect((await call('GET', `/game/profile/${session.user.user_id}`)).body).toMatchObject({ level: 2, exp: 40, exp_to_next: 200 });
    expect((await call('GET', `/game/exp/${session.user.user_id}?limit=15`)).body).toEqual([
      { id: expect.any(Number), created_at: expect.any(String), amount: 10, source: 'CARD_COMPLETED', source_detail: 'T0', attributes_affected: {} },
      { id: expect.any(Number), created_at: expect.any(String), amount: 130, source: 'CARD_COMPLETED', source_detail: 'Épica', attributes_affected: {} },
    ]);
    expect((await call('GET', `/game/exp/${session.user.user_id}?limit=1`)).body).toHaveLength(1);
    expect((await call('GET', `/game/exp/${session.user.user_id}?limit=0`)).status).toBe(422);
  });
});

describe('player class', () => {
  const profile = async () => (await call('GET', `/game/profile/${session.user.user_id}`)).body;
  const classEvents = async () =>
    ((await call('GET', '/events/recent?category=pontos')).body.events as { event_type: string; metadata: object }[]).filter((event) => event.event_type === 'CLASS');

  it.each([
    [4, 'HUNTER_E', 5, 'HUNTER_D'],
    [49, 'HUNTER_A', 50, 'HUNTER_S'],
    [99, 'HUNTER_S', 100, 'SHADOW_MONARCH'],
  ])('follows the level: from level %i (%s) to %i it becomes %s and tells it once', async (level, before, next, after) => {
    session.service.db.prepare('UPDATE game_profiles SET level = ?, exp = ? WHERE user_id = ?').run(level, 100 * level - 10, session.user.user_id);
    expect(await profile()).toMatchObject({ level, player_class: before });
    await completeCards(1);
    expect(await profile()).toMatchObject({ level: next, player_class: after });
    expect(await classEvents()).toEqual([expect.objectContaining({ metadata: { from_class: before, to_class: after } })]);
    await completeCards(1);
    expect(await classEvents()).toHaveLength(1);
  });
});

describe('hunts', () => {
  async function card(list = 'To Do') {
    return (await call('POST', '/board/cards', { title: 'Focar', difficulty: 3, list })).body.card;
  }

  it('lists the cards of To Do and Doing with the fields the picker shows', async () => {
    const todo = await card();
    const doing = await card('Doing');
    await card('Done');
    expect((await call('GET', '/game/pomodoro/active-cards')).body).toEqual({
      to_do: [{ id: todo.id, name: '(3) Focar', list_name: 'To Do', due: null, minutes_logged: 0, labels: [], desc: '' }],
      doing: [{ id: doing.id, name: '(3) Focar', list_name: 'Doing', due: null, minutes_logged: 0, labels: [], desc: '' }],
    });
  });

  it('logs the minutes of a completed hunt once per session id, however often it is retried', async () => {
    const target = await card();
    expect((await call('POST', '/game/pomodoro/start', { card_id: target.id, planned_minutes: 20 })).status).toBe(200);
    const seal = { card_id: target.id, logged_minutes: 35, move_to_done: false, session_id: 'sessao-1' };
    const first = await call('POST', '/game/pomodoro/complete', seal);
    const retry = await call('POST', '/game/pomodoro/complete', { ...seal, logged_minutes: 99 });
    for (const answer of [first, retry]) {
      expect(answer.body).toMatchObject({ card_id: target.id, logged_minutes: 35, minutes_total: 35, project_progress: [], project_progress_error: '' });
    }
    expect((await call('POST', '/game/pomodoro/complete', { card_id: target.id, logged_minutes: 5 })).body.minutes_total).toBe(40);
  });

  it('completes the card too when asked', async () => {
    const target = await card();
    const answer = await call('POST', '/game/pomodoro/complete', { card_id: target.id, logged_minutes: 10, move_to_done: true });
    expect(answer.body).toMatchObject({ moved_to_done: true, minutes_total: 10 });
    const done = (await call('GET', '/board')).body.columns[2].cards;
    expect(done.map((c: { id: string }) => c.id)).toEqual([target.id]);
  });

  it('aborts a running hunt without logging time', async () => {
    const target = await card();
    await call('POST', '/game/pomodoro/start', { card_id: target.id, planned_minutes: 20 });
    const answer = await call('POST', '/game/pomodoro/abort', { card_id: target.id, card_name: '(3) Focar', planned_minutes: 20, elapsed_minutes: 7 });
    expect(answer.body).toEqual({ aborted: true });
    expect((await call('GET', '/game/pomodoro/active-cards')).body.to_do[0].minutes_logged).toBe(0);
  });

  it.each([
    ['start', { card_id: 'nao-existe', planned_minutes: 20 }, 404],
    ['start', { card_id: 'x', planned_minutes: 0 }, 422],
    ['complete', { card_id: 'x', logged_minutes: -1 }, 422],
    ['abort', { card_id: 'x', planned_minutes: 20 }, 422],
  ])('refuses %s with %j as %i', async (action, body, status) => {
    expect((await call('POST', `/game/pomodoro/${action}`, body)).status).toBe(status);
  });
});

describe('modules, administration, study and sync', () => {
  it('answers the modules as booleans and no console capability for a plain user', async () => {
    expect((await call('GET', '/modules')).body).toEqual({ modules: { study: true, projects: true } });
    expect((await call('GET', '/admin/access')).body).toEqual({ is_admin: false, capabilities: [] });
    session.service.db.prepare('UPDATE users SET is_admin = 1 WHERE id = ?').run(session.user.user_id);
    expect((await call('GET', '/admin/access')).body.capabilities.length).toBeGreaterThan(0);
  });

  it('accepts a sync, forced or not', async () => {
    expect((await call('POST', '/sync')).body).toMatchObject({ status: 'ok', forced: false });
    expect((await call('POST', '/sync?force=true')).body).toMatchObject({ forced: true });
  });

  it('seeds the demo account once, with cards, quests, a track and reviews due', async () => {
    const demo = { email: 'demo@example.org', password: 'senha da demo', name: 'Demo' };
    expect(await seedDemo(session.service.db, demo)).toBe(true);
    expect(await seedDemo(session.service.db, { ...demo, password: 'outra' })).toBe(false);
    session.user = (await session.service.api('POST', '/auth/login', { body: { email: demo.email, password: demo.password } })).body;
    const columns = (await call('GET', '/board')).body.columns;
    expect(columns.map((column: { cards: unknown[] }) => column.cards.length)).toEqual([7, 3, 3]);
    const cards = columns.flatMap((column: { cards: any[] }) => column.cards);
    expect(cards.every((card: { labels: unknown[] }) => card.labels.length > 0)).toBe(true);
    expect(cards.filter((card: { due: string | null; list: string }) => card.list !== 'Done' && card.due && Date.parse(card.due) < Date.now()).length).toBeGreaterThan(1);
    const projects = (await call('GET', '/projects')).body;
    expect(projects.map((project: { name: string }) => project.name)).toEqual(['Site pessoal', 'TCC']);
    const site = (await call('GET', `/projects/${projects[0].id}`)).body;
    expect(site).toMatchObject({ total_minutes: 75, level: 2 });
    expect(site.goals.map((goal: { status: string }) => goal.status)).toEqual(['ACHIEVED', 'ACTIVE']);
    const quests = (await call('GET', `/game/quests/${session.user.user_id}?status=ACTIVE`)).body;
    expect(quests.map((quest: { quest_type: string }) => quest.quest_type)).toContain('EMERGENCY');
    expect((await call('GET', `/study/tracks/${session.user.user_id}`)).body).toEqual([
      expect.objectContaining({ status: 'ACTIVE', title: 'Álgebra linear', level: 3, lessons_generated: 5, lessons_answered: 4 }),
      expect.objectContaining({ status: 'ACTIVE', title: 'Logaritmos', level: 2, lessons_generated: 4, lessons_answered: 2 }),
    ]);
    expect((await call('GET', '/study/review/stats')).body).toEqual({ due_today: 4, total: 6 });
  });
});
