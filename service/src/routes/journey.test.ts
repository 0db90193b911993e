import { describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { openSse } from '../../test-support/sse-reader';
import { localDay, shiftDay } from '../domain/calendar';
import { seedDemo } from '../seed/demo-seed';

const session = serviceWithFreshUser();

const { call } = session;
const recent = async (query = '') => (await call('GET', `/events/recent${query}`)).body;

async function completeCard(title: string) {
  const card = (await call('POST', '/board/cards', { title, difficulty: 2, list: 'To Do' })).body.card;
  await call('POST', `/board/cards/${card.id}/move`, { list: 'Done' });
}

describe('recent events', () => {
  it('keeps every published event, newest first, the completion before the points it earned', async () => {
    const stream = await openSse(`${session.service.base}/events/stream?token=${session.user.token}`);
    await stream.nextMessage();
    await completeCard('Relatório');
    const { events, partial, truncated } = await recent();
    // Energy spent is heard live but is no line of the journey.
    expect(events.map((e: { event_type: string; event: string }) => `${e.event_type}.${e.event}`)).toEqual([
      'DAILY.TARGET_MET', 'EXP.GAINED', 'CARD.COMPLETED', 'CARD.CREATED',
    ]);
    expect(events[1]).toMatchObject({ id: expect.any(Number), created_at: expect.any(String), metadata: { amount: 20, source_detail: 'Relatório' } });
    expect([partial, truncated]).toEqual([[], false]);
    // The stream hears them in the order they happened.
    const heard = [];
    for (let index = 0; index < 5; index += 1) heard.push(JSON.parse((await stream.nextMessage())!.data).event_type);
    expect(heard).toEqual(['CARD', 'STAMINA', 'CARD', 'EXP', 'DAILY']);
    await completeCard('Outro');
    expect((await recent()).events.filter((e: { event_type: string }) => e.event_type === 'DAILY')).toHaveLength(1);
    stream.close();
  });

  it.each([
    ['tarefas', ['CARD.COMPLETED', 'CARD.CREATED']],
    ['pontos', ['EXP.GAINED']],
    ['rotina', ['DAILY.TARGET_MET']],
    ['estudo', []],
  ])('filters the category %s', async (category, expected) => {
    await completeCard('Relatório');
    const { events } = await recent(`?category=${category}`);
    expect(events.map((e: { event_type: string; event: string }) => `${e.event_type}.${e.event}`)).toEqual(expected);
  });

  it('says when the limit cut older events off, and reads only its own user and days', async () => {
    await completeCard('Um');
    const other = await session.service.signUp();
    expect((await session.service.api('GET', '/events/recent', { token: other.token })).body.events).toEqual([]);
    expect(await recent('?limit=2')).toMatchObject({ events: [{}, {}], truncated: true });
    session.service.db.prepare('UPDATE event_log SET created_at = ? WHERE user_id = ?').run(new Date(Date.now() - 3 * 86_400_000).toISOString(), session.user.user_id);
    expect((await recent('?days=2')).events).toEqual([]);
    expect((await recent('?days=14')).events).toHaveLength(4);
  });

  it.each(['?days=0', '?days=abc', '?limit=0', '?limit=1000', '?category=tudo'])('refuses %s with 422', async (query) => {
    expect((await call('GET', `/events/recent${query}`)).status).toBe(422);
  });

  it('asks for a session', async () => {
    expect((await session.service.api('GET', '/events/recent')).status).toBe(401);
  });
});

describe('what the journey is told', () => {
  type Logged = { event_type: string; event: string; metadata: Record<string, unknown> };
  const logged = async () => (await recent()).events as Logged[];
  const find = (events: Logged[], key: string) => events.filter((e) => `${e.event_type}.${e.event}` === key);

  it('names the list a card moved to and the card of each focus session', async () => {
    const card = (await call('POST', '/board/cards', { title: 'Relatório', difficulty: 2, list: 'To Do' })).body.card;
    await call('POST', `/board/cards/${card.id}/move`, { list: 'Doing' });
    await call('POST', '/game/pomodoro/start', { card_id: card.id, planned_minutes: 25 });
    await call('POST', '/game/pomodoro/complete', { card_id: card.id, logged_minutes: 25 });
    await call('POST', '/game/pomodoro/start', { card_id: card.id, planned_minutes: 25 });
    await call('POST', '/game/pomodoro/abort', { card_id: card.id, card_name: '(2) Relatório', planned_minutes: 25, elapsed_minutes: 3 });
    const events = await logged();
    expect(find(events, 'CARD.MOVED')[0].metadata).toMatchObject({ title: 'Relatório', from_list: 'To Do', to_list: 'Doing' });
    expect(find(events, 'POMODORO.COMPLETED')[0].metadata).toMatchObject({ card_name: 'Relatório', logged_minutes: 25 });
    expect(find(events, 'POMODORO.STARTED').map((e) => e.metadata.card_name)).toEqual(['Relatório', 'Relatório']);
    expect(find(events, 'POMODORO.ABORTED')[0].metadata).toMatchObject({ card_name: '(2) Relatório' });
  });

  it("tells the day's challenge by its title next to the points it paid, and keeps bare codes out of the feed", async () => {
    for (const title of ['A', 'B', 'C']) await completeCard(title);
    await call('POST', `/game/desafio/${session.user.user_id}/reivindicar`);
    const events = await logged();
    const [claimed] = find(events, 'DESAFIO.CONCLUIDO');
    const paid = find(events, 'EXP.GAINED').find((e) => e.metadata.source === 'DESAFIO');
    expect(claimed.metadata.title).toBe(paid?.metadata.source_detail);
    const keys = events.map((e) => `${e.event_type}.${e.event}`);
    for (const bare of ['STAMINA.SPENT', 'DAILY.PROGRESS', 'DESAFIO.CLAIMED']) expect(keys).not.toContain(bare);
  });
});

describe('penalties', () => {
  const backdate = (days: number) =>
    session.service.db.prepare('UPDATE users SET created_at = ? WHERE id = ?').run(new Date(Date.now() - days * 86_400_000).toISOString(), session.user.user_id);

  it('gives none to a new account and judges a day without activity once, telling it', async () => {
    expect((await call('GET', `/game/penalties/${session.user.user_id}`)).body).toEqual([]);
    backdate(3);
    const penalties = (await call('GET', `/game/penalties/${session.user.user_id}`)).body;
    expect(penalties).toEqual([
      { id: expect.any(String), penalty_type: 'DAILY_FAILURE', triggered_by: expect.any(String), effects: { pontos: '-10%' }, expires_at: expect.any(String) },
    ]);
    expect((await call('GET', `/game/penalties/${session.user.user_id}`)).body).toEqual(penalties);
    expect((await recent('?category=pontos')).events.map((e: { event: string }) => e.event)).toEqual(['APPLIED']);
  });

  it('spares a day on which a card was completed, and leaves out penalties that ended', async () => {
    backdate(3);
    await completeCard('Ontem');
    session.service.db.prepare('UPDATE cards SET completed_on = ? WHERE user_id = ?').run(shiftDay(localDay(), -1), session.user.user_id);
    session.service.db
      .prepare("INSERT INTO penalties (id, user_id, penalty_type, triggered_by, effects, expires_at, created_at) VALUES ('p-old', ?, 'OVERDUE', '', '{}', ?, ?)")
      .run(session.user.user_id, new Date(Date.now() - 1000).toISOString(), new Date().toISOString());
    expect((await call('GET', `/game/penalties/${session.user.user_id}`)).body).toEqual([]);
  });

  it("refuses another user's penalties", async () => {
    const other = await session.service.signUp();
    expect((await call('GET', `/game/penalties/${other.user_id}`)).status).toBe(403);
  });
});

describe('the demo game layer', () => {
  it('has quests in every state, a wish with its plan, a penalty in force and two weeks of history', async () => {
    const demo = { email: `demo-jornada-${Date.now()}@example.org`, password: 'senha da demo', name: 'Demo' };
    await seedDemo(session.service.db, demo);
    session.user = (await session.service.api('POST', '/auth/login', { body: { email: demo.email, password: demo.password } })).body;
    const statuses = (await call('GET', `/game/quests/${session.user.user_id}`)).body.map((quest: { status: string }) => quest.status);
    expect(new Set(statuses)).toEqual(new Set(['ACTIVE', 'COMPLETED', 'FAILED']));
    const recurring = (await call('GET', `/game/recurring/${session.user.user_id}`)).body.map((quest: { status: string }) => quest.status);
    expect(new Set(recurring)).toEqual(new Set(['ACTIVE', 'PAUSED', 'COMPLETED']));
    const [wish] = (await call('GET', `/game/wishes/${session.user.user_id}`)).body;
    expect(wish.plan_summary).not.toBe('');
    expect((await call('GET', `/game/wishes/${session.user.user_id}/${wish.id}/quests`)).body).toHaveLength(2);
    expect((await call('GET', `/game/penalties/${session.user.user_id}`)).body).toHaveLength(1);
    const { events } = await recent('?limit=500');
    const days = new Set(events.map((event: { created_at: string }) => localDay(new Date(event.created_at))));
    expect(days.size).toBeGreaterThanOrEqual(13);
    expect((await recent('?days=1&limit=500')).events.length).toBeLessThan(events.length);

    // Read newest first, each points line must find the action it paid for still below it, within two minutes.
    type Logged = { event_type: string; created_at: string; metadata: Record<string, unknown> };
    const unpaired = (events as Logged[]).filter((exp, index) => {
      if (exp.event_type !== 'EXP') return false;
      return !events.slice(index + 1).some((action: Logged) => {
        const name = String(action.metadata.title ?? '');
        const apart = Date.parse(exp.created_at) - Date.parse(action.created_at);
        return action.event_type !== 'EXP' && name !== '' && apart >= 0 && apart <= 120_000 && String(exp.metadata.source_detail).includes(name);
      });
    });
    expect(unpaired).toEqual([]);
  });
});
