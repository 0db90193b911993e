import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { startTestService, type Account, type TestService } from '../../test-support/service-fixture';
import { agentWithKey, toolText } from '../../test-support/mcp-agent';
import { addReviewItem } from '../domain/study/review-items';

let service: TestService;
let user: Account;
beforeAll(async () => {
  service = await startTestService();
});
beforeEach(async () => {
  user = await service.signUp('Lia Prado');
});
afterAll(() => service.close());

const call = (method: string, path: string, body?: unknown, token = user.token) => service.api(method, path, { token, body });
const createKey = async (scopes: string[], expires_in_days: number | null = 90) =>
  (await call('POST', '/integrations/mcp', { name: ' Meu agente ', scopes, expires_in_days })).body as { id: string; name: string; token: string };

const agentWith = (key: string) => agentWithKey(service.url, key);
const json = (result: unknown) => JSON.parse(toolText(result));
const flashcard = (front: string, account = user) =>
  addReviewItem(service.db, account.user_id, { kind: 'flashcard_fact', origin: 'doubt', payload: { front, back: 'resposta' } }).item;

describe('access keys', () => {
  it('shows a key once, keeps only its prefix, and lists its state', async () => {
    const created = await createKey(['study:read', 'cards:write', 'cards:read', 'cards:read']);
    expect(created.name).toBe('Meu agente');
    expect(created.token).toMatch(/^orvel_mcp_/);
    const [listed] = (await call('GET', '/integrations/mcp')).body;
    expect(listed).toMatchObject({ name: 'Meu agente', scopes: ['cards:read', 'cards:write', 'study:read'], active: true, revoked_at: null, last_used_at: null });
    expect(created.token.startsWith(listed.token_prefix)).toBe(true);
    expect(JSON.stringify(listed)).not.toContain(created.token);
    const stored = service.db.prepare('SELECT * FROM mcp_access WHERE id = ?').get(created.id);
    expect(JSON.stringify(stored)).not.toContain(created.token);

    await createKey(['study:read'], null);
    const unlimited = (await call('GET', '/integrations/mcp')).body[0];
    expect(unlimited.expires_at).toBeNull();
  });

  it.each([
    ['unknown scope', { name: 'x', scopes: ['study:admin'], expires_in_days: 30 }],
    ['no scope', { name: 'x', scopes: [], expires_in_days: 30 }],
    ['blank name', { name: '   ', scopes: ['study:read'], expires_in_days: 30 }],
    ['long name', { name: 'x'.repeat(101), scopes: ['study:read'], expires_in_days: 30 }],
    ['bad expiry', { name: 'x', scopes: ['study:read'], expires_in_days: 0 }],
  ])('refuses a key with %s and creates nothing', async (_case, body) => {
    expect((await call('POST', '/integrations/mcp', body)).status).toBe(422);
    expect((await call('GET', '/integrations/mcp')).body).toEqual([]);
  });

  it('renames and re-scopes an active access, and keeps other accounts out', async () => {
    const { id } = await createKey(['study:read']);
    expect((await call('PATCH', `/integrations/mcp/${id}`, { name: 'Professor', scopes: ['cards:read', 'study:read'] })).status).toBe(200);
    expect((await call('GET', '/integrations/mcp')).body[0]).toMatchObject({ name: 'Professor', scopes: ['cards:read', 'study:read'] });
    const other = await service.signUp();
    expect((await call('PATCH', `/integrations/mcp/${id}`, { name: 'x', scopes: ['study:read'] }, other.token)).status).toBe(404);
    expect((await call('DELETE', `/integrations/mcp/${id}`, undefined, other.token)).status).toBe(404);
    expect((await call('GET', '/integrations/mcp')).body[0].active).toBe(true);
  });

  it('never accepts a key as a session on the app’s own routes', async () => {
    const { token } = await createKey(['study:read', 'cards:read']);
    for (const path of ['/board', '/integrations/mcp', '/modules']) {
      expect((await call('GET', path, undefined, token)).status).toBe(401);
    }
  });
});

describe('agent endpoint', () => {
  it('lets a key do what its scopes allow and refuses the rest', async () => {
    const { token } = await createKey(['cards:read', 'study:read']);
    const agent = await agentWith(token);
    const tools = (await agent.listTools()).tools.map((tool) => tool.name);
    expect(tools).toEqual(expect.arrayContaining(['list_cards', 'create_card', 'list_tracks']));
    expect(JSON.parse(toolText(await agent.callTool({ name: 'list_tracks', arguments: {} })))).toEqual([]);
    const refused = await agent.callTool({ name: 'create_card', arguments: { title: 'Ler capítulo 3' } });
    expect(refused.isError).toBe(true);
    expect(toolText(refused)).toContain('cards:write');
    const board = (await call('GET', '/board')).body;
    expect(board.columns.flatMap((column: { cards: unknown[] }) => column.cards)).toHaveLength(0);
    await agent.close();

    const writer = await agentWith((await createKey(['cards:read', 'cards:write'])).token);
    const created = await writer.callTool({ name: 'create_card', arguments: { title: 'Ler capítulo 3' } });
    expect(created.isError).toBeFalsy();
    const cards = JSON.parse(toolText(await writer.callTool({ name: 'list_cards', arguments: {} })));
    expect(cards.map((card: { title: string }) => card.title)).toEqual(['Ler capítulo 3']);
    await writer.close();
    expect((await call('GET', '/integrations/mcp')).body[0].last_used_at).not.toBeNull();
  });

  it('refuses revoked, expired and unknown keys', async () => {
    const revoked = await createKey(['study:read']);
    expect((await call('DELETE', `/integrations/mcp/${revoked.id}`)).status).toBe(204);
    const expired = await createKey(['study:read'], 30);
    service.db.prepare('UPDATE mcp_access SET expires_at = ? WHERE id = ?').run(new Date(Date.now() - 1000).toISOString(), expired.id);
    const states = (await call('GET', '/integrations/mcp')).body.map((access: { id: string; active: boolean; revoked_at: string | null }) => [access.id, access.active, access.revoked_at !== null]);
    expect(states).toEqual(expect.arrayContaining([[revoked.id, false, true], [expired.id, false, false]]));
    // A revoked or expired access cannot be re-scoped back to life either.
    expect((await call('PATCH', `/integrations/mcp/${expired.id}`, { name: 'x', scopes: ['cards:delete'] })).body).toEqual({ updated: false });

    for (const key of [revoked.token, expired.token, 'orvel_mcp_invented', user.token]) {
      const answer = await fetch(`${service.url}/mcp/`, {
        method: 'POST',
        headers: { Authorization: `Bearer ${key}`, 'Content-Type': 'application/json', Accept: 'application/json, text/event-stream' },
        body: JSON.stringify({ jsonrpc: '2.0', id: 1, method: 'tools/list', params: {} }),
      });
      expect(answer.status).toBe(401);
    }
  });
});

describe('agent tools', () => {
  it('announces the endpoint the agents connect to', async () => {
    expect((await call('GET', '/integrations/mcp/config')).body).toEqual({ url: `${service.url}/mcp/` });
  });

  it('reads, creates, changes and removes cards and tracks, each with its own scope', async () => {
    const everything = await agentWith((await createKey(['cards:read', 'cards:write', 'cards:delete', 'study:read', 'study:write', 'study:delete'])).token);
    const card = json(await everything.callTool({ name: 'create_card', arguments: { title: 'Ler artigo', difficulty: 2 } }));
    const track = json(await everything.callTool({ name: 'create_track', arguments: { title: 'Álgebra linear', topic: 'Matrizes' } }));
    const item = flashcard('O que é um autovetor?');
    const steps: [tool: string, scope: string, args: Record<string, unknown>][] = [
      ['list_cards', 'cards:read', {}],
      ['create_card', 'cards:write', { title: 'Outro card' }],
      ['update_card', 'cards:write', { card_id: card.id, title: 'Ler o artigo todo', due: '2027-03-01' }],
      ['move_card', 'cards:write', { card_id: card.id, list: 'Doing' }],
      ['label_card', 'cards:write', { card_id: card.id, label: 'leitura' }],
      ['list_tracks', 'study:read', {}],
      ['get_track', 'study:read', { track_id: track.id }],
      ['list_due_flashcards', 'study:read', {}],
      ['create_track', 'study:write', { title: 'Outra trilha' }],
      ['update_track', 'study:write', { track_id: track.id, status: 'PAUSED' }],
      ['remove_card', 'cards:delete', { card_id: card.id }],
      ['remove_track', 'study:delete', { track_id: track.id }],
      ['remove_flashcard', 'study:delete', { item_id: item.id }],
    ];
    for (const [tool, scope, args] of steps) {
      // Every other scope is not enough; the tool's own scope is.
      const others = await agentWith((await createKey(['cards:read', 'cards:write', 'cards:delete', 'study:read', 'study:write', 'study:delete'].filter((s) => s !== scope))).token);
      const refused = await others.callTool({ name: tool, arguments: args });
      expect([tool, toolText(refused)]).toEqual([tool, `Permissão insuficiente: este acesso não tem ${scope}.`]);
      await others.close();
      const done = await everything.callTool({ name: tool, arguments: args });
      expect([tool, done.isError ?? false]).toEqual([tool, false]);
    }
    await everything.close();

    // Removing archives: the card and the track leave the lists but stay stored, as the page says.
    const board = (await call('GET', '/board')).body.columns.flatMap((column: { cards: { title: string }[] }) => column.cards.map((c) => c.title));
    expect(board).toEqual(['Outro card']);
    expect(service.db.prepare('SELECT title, due IS NOT NULL AS dated, archived FROM cards WHERE id = ?').get(card.id)).toEqual({ title: 'Ler o artigo todo', dated: 1, archived: 1 });
    expect((await call('GET', `/study/tracks/${user.user_id}`)).body.map((t: { title: string }) => t.title)).toEqual(['Outra trilha']);
    expect(service.db.prepare('SELECT status FROM study_tracks WHERE id = ?').get(track.id)).toEqual({ status: 'ABANDONED' });
  });

  it('suspends a removed flashcard: kept, never due, out of the counts and refused a grade, and only the owner’s', async () => {
    const kept = flashcard('Fica');
    const removed = flashcard('Sai');
    const theirs = flashcard('Alheio', await service.signUp());
    const agent = await agentWith((await createKey(['study:read', 'study:delete'])).token);
    const dueIds = async () => JSON.parse(toolText(await agent.callTool({ name: 'list_due_flashcards', arguments: {} }))).map((i: { id: string }) => i.id);
    expect(await dueIds()).toEqual([kept.id, removed.id]);

    for (let time = 0; time < 2; time += 1) {
      const done = await agent.callTool({ name: 'remove_flashcard', arguments: { item_id: removed.id } });
      expect([done.isError ?? false, toolText(done)]).toEqual([false, 'Flashcard suspenso.']);
    }
    const foreign = await agent.callTool({ name: 'remove_flashcard', arguments: { item_id: theirs.id } });
    expect([foreign.isError, toolText(foreign)]).toEqual([true, expect.stringMatching(/não encontrado/)]);

    expect(await dueIds()).toEqual([kept.id]);
    const due = (await call('GET', '/study/review/due?limit=30')).body;
    expect([due.items.map((i: { id: string }) => i.id), due.total, due.due_today]).toEqual([[kept.id], 1, 1]);
    expect((await call('GET', '/study/review/stats')).body).toEqual({ total: 1, due_today: 1 });
    const graded = await call('POST', `/study/review/items/${removed.id}`, { nota: 3 });
    expect([graded.status, graded.body.detail]).toEqual([409, 'Este item foi removido da revisão e não recebe mais notas.']);
    expect(service.db.prepare('SELECT reps FROM study_review_items WHERE id = ?').get(removed.id)).toEqual({ reps: 0 });
    const theirCount = service.db.prepare('SELECT COUNT(*) AS n FROM study_review_suspensions WHERE item_id = ?').get(theirs.id);
    expect(theirCount).toEqual({ n: 0 });
    await agent.close();
  });

  it('answers another account’s card or track as absent, and bad arguments without changing anything', async () => {
    const other = await service.signUp();
    const theirs = (await service.api('POST', '/board/cards', { token: other.token, body: { title: 'Alheio', difficulty: 1, list: 'To Do' } })).body.card;
    const agent = await agentWith((await createKey(['cards:read', 'cards:write', 'cards:delete'])).token);
    const moved = await agent.callTool({ name: 'move_card', arguments: { card_id: theirs.id, list: 'Done' } });
    expect(moved.isError).toBe(true);
    expect(toolText(moved)).toMatch(/não encontrado/);
    expect((await agent.callTool({ name: 'remove_card', arguments: { card_id: theirs.id } })).isError).toBe(true);
    const tooLong = await agent.callTool({ name: 'create_card', arguments: { title: 'x'.repeat(501) } });
    expect(tooLong.isError).toBe(true);
    await agent.close();
    expect(service.db.prepare('SELECT list, archived FROM cards WHERE id = ?').get(theirs.id)).toEqual({ list: 'To Do', archived: 0 });
    expect((await call('GET', '/board')).body.columns.flatMap((column: { cards: unknown[] }) => column.cards)).toEqual([]);
  });
});
