import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startTestService, type Account, type TestService } from '../../test-support/service-fixture';
import { seedActivity } from '../seed/activity-seed';

let service: TestService;
beforeAll(async () => {
  service = await startTestService();
});
afterAll(() => service.close());

const call = (account: Account, path: string, method = 'GET', body?: unknown) => service.api(method, path, { token: account.token, body });

describe('analytics', () => {
  it('summarises an empty account without quests and with a zeroed board', async () => {
    const account = await service.signUp();
    const summary = (await call(account, '/analytics/summary')).body;
    expect(summary).toEqual({
      notes: { total: 0, pinned_count: 0, by_category: {}, by_tag: [], activity: [] },
      trello: {
        board_health: { todo: { cards: 0, points: 0 }, doing: { cards: 0, points: 0 }, done: { cards: 0, points: 0 } },
        total_cards: 0,
        total_points: 0,
        sprint_velocity: [],
        overdue: [],
      },
    });
  });

  it('aggregates what the account did: notes, board, sprints, overdue cards, quests and point sources', async () => {
    const account = await service.signUp();
    await call(account, '/notes', 'POST', { title: 'A', content: '', tags: ['x', 'y'], category: 'ideia', pinned: true });
    await call(account, '/notes', 'POST', { title: 'B', content: '', tags: ['x'], category: 'ideia', pinned: false });
    const card = (await call(account, '/board/cards', 'POST', { title: 'Feita', difficulty: 3, list: 'Doing' })).body.card;
    await call(account, `/board/cards/${card.id}/move`, 'POST', { list: 'Done' });
    await call(account, '/board/cards', 'POST', { title: 'Aberta', difficulty: 5, list: 'Doing' });

    const summary = (await call(account, '/analytics/summary')).body;
    expect(summary.notes).toMatchObject({ total: 2, pinned_count: 1, by_category: { ideia: 2 }, by_tag: [{ tag: 'x', count: 2 }, { tag: 'y', count: 1 }] });
    expect(summary.notes.activity).toEqual([{ date: expect.any(String), created: 2, updated: 0 }]);
    expect(summary.trello.board_health).toEqual({ todo: { cards: 0, points: 0 }, doing: { cards: 1, points: 5 }, done: { cards: 1, points: 3 } });
    expect(summary.trello.total_points).toBe(8);
    expect(summary.quests).toBeUndefined();
  });

  it('draws one bar per finalised sprint from what it archived, never counting a card removed from Done', async () => {
    const account = await service.signUp();
    const done = async (title: string, difficulty: number) => {
      const card = (await call(account, '/board/cards', 'POST', { title, difficulty, list: 'Doing' })).body.card;
      await call(account, `/board/cards/${card.id}/move`, 'POST', { list: 'Done' });
      return card.id as string;
    };
    await done('Primeira', 3);
    const removed = await done('Removida', 8);
    expect((await call(account, `/board/cards/${removed}`, 'DELETE')).status).toBe(204);
    expect((await call(account, '/board/sprint/finalize', 'POST')).status).toBe(200);
    await done('Segunda', 1);
    await done('Terceira', 2);
    expect((await call(account, '/board/sprint/finalize', 'POST')).status).toBe(200);

    const year = new Date().getFullYear();
    expect((await call(account, '/analytics/summary')).body.trello.sprint_velocity).toEqual([
      { sprint: `Sprint 1/${year}`, points: 3, cards: 1 },
      { sprint: `Sprint 2/${year}`, points: 3, cards: 2 },
    ]);
  });

  it('gives a seeded month every figure the charts draw', async () => {
    const account = await service.signUp();
    seedActivity(service.db, account.user_id, 30);
    const { notes, trello, quests } = (await call(account, '/analytics/summary')).body;
    expect(notes.activity.length).toBeGreaterThan(5);
    expect(notes.activity.length).toBeLessThanOrEqual(30);
    expect(trello.sprint_velocity.length).toBeGreaterThanOrEqual(4);
    expect(trello.sprint_velocity[0].sprint).toMatch(/^Sprint \d+\/\d{4}$/);
    // Every card the month archived was archived by one of its sprints.
    const archived = service.db.prepare('SELECT COUNT(*) AS n FROM cards WHERE user_id = ? AND archived = 1').get(account.user_id) as { n: number };
    const inSprints = trello.sprint_velocity.reduce((sum: number, sprint: { cards: number }) => sum + sprint.cards, 0);
    expect(inSprints).toBe(archived.n);
    expect(trello.overdue.map((card: { name: string }) => card.name)).toEqual(['Organizar a bibliografia', 'Escrever a introdução']);
    expect(trello.board_health.doing.points).toBe(21);
    expect(quests.timeline.length).toBeGreaterThan(3);
    expect(quests.recurring_progress).toContainEqual({ title: 'Ler 20 páginas por dia', current: 4, total: 7, progress: 57, status: 'ACTIVE' });
    expect(quests.exp_sources.map((source: { source: string }) => source.source)).toEqual(
      expect.arrayContaining(['card_completed', 'quest_completed', 'recurring_quest_day']),
    );
    expect(quests.completion_rate).toBeGreaterThanOrEqual(0);
  });

  it('shows the download figures to administrators only, for the period asked', async () => {
    const account = await service.signUp();
    expect((await call(account, '/analytics/downloads?days=30')).status).toBe(403);
    seedActivity(service.db, account.user_id, 10);
    service.db.prepare('UPDATE users SET is_admin = 1 WHERE id = ?').run(account.user_id);
    const week = (await call(account, '/analytics/downloads?days=7')).body;
    const month = (await call(account, '/analytics/downloads?days=30')).body;
    expect(new Set(week.rows.map((row: { day: string }) => row.day)).size).toBeLessThanOrEqual(7);
    expect(month.rows.length).toBeGreaterThan(week.rows.length);
    expect(month.rows[0]).toEqual({
      day: expect.any(String),
      platform: expect.any(String),
      version: '1.0.14',
      channel: expect.stringMatching(/^(site|direct|updater)$/),
      started: expect.any(Number),
      completed: expect.any(Number),
      requests: expect.any(Number),
      automated: expect.any(Boolean),
    });
    expect(month.page_views.map((views: { automated: boolean }) => views.automated).sort()).toEqual([false, true]);
    expect(month.tracking_started_at).toMatch(/^\d{4}-\d{2}-\d{2}T/);
    for (const days of ['0', 'x', '400']) expect((await call(account, `/analytics/downloads?days=${days}`)).status).toBe(422);
  });
});
