import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { startTestService, type Account, type TestService } from '../../test-support/service-fixture';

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

/** A real agent session against the endpoint the service announces. */
async function agentWith(key: string) {
  const { url } = (await call('GET', '/integrations/mcp/config')).body;
  const client = new Client({ name: 'agente-de-teste', version: '1.0.0' });
  await client.connect(new StreamableHTTPClientTransport(new URL(url), { requestInit: { headers: { Authorization: `Bearer ${key}` } } }));
  return client;
}
const toolText = (result: unknown) => (result as { content: { text: string }[] }).content[0].text;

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

describe('consent requests', () => {
  const openRequest = async (scopes: string[], redirect_uri = 'https://agente.exemplo.com/retorno') =>
    service.api('POST', '/test-controls/integrations/oauth-request', { body: { client_name: 'Agente Professor', redirect_uri, scopes, state: 'xyz' } });

  it('approves only asked scopes, hands a one-time code for the key, and settles once', async () => {
    const { id } = (await openRequest(['study:read', 'study:write'])).body;
    expect((await call('GET', `/integrations/mcp/oauth/requests/${id}`)).body).toMatchObject({ client_name: 'Agente Professor', scopes: ['study:read', 'study:write'] });
    expect((await call('POST', `/integrations/mcp/oauth/requests/${id}/decision`, { approve: true, scopes: ['cards:read'], expires_in_days: 30 })).status).toBe(422);

    const decided = await call('POST', `/integrations/mcp/oauth/requests/${id}/decision`, { approve: true, scopes: ['study:read'], expires_in_days: 30 });
    const back = new URL(decided.body.redirect_url);
    expect(back.origin + back.pathname).toBe('https://agente.exemplo.com/retorno');
    expect(back.searchParams.get('state')).toBe('xyz');
    expect((await call('POST', `/integrations/mcp/oauth/requests/${id}/decision`, { approve: false })).status).toBe(409);
    expect((await call('GET', '/integrations/mcp')).body[0]).toMatchObject({ name: 'Agente Professor', scopes: ['study:read'] });

    const code = back.searchParams.get('code');
    const exchanged = await service.api('POST', '/integrations/mcp/oauth/token', { body: { code } });
    expect(exchanged.body.access_token).toMatch(/^orvel_mcp_/);
    expect((await service.api('POST', '/integrations/mcp/oauth/token', { body: { code } })).status).toBe(400);
    const agent = await agentWith(exchanged.body.access_token);
    expect((await agent.callTool({ name: 'list_tracks', arguments: {} })).isError).toBeFalsy();
    await agent.close();
  });

  it('sends a refusal back with the standard error and grants nothing', async () => {
    const { id } = (await openRequest(['cards:read'], 'http://127.0.0.1:7777/cb')).body;
    const refused = await call('POST', `/integrations/mcp/oauth/requests/${id}/decision`, { approve: false, scopes: [], expires_in_days: 90 });
    expect(new URL(refused.body.redirect_url).searchParams.get('error')).toBe('access_denied');
    expect((await call('GET', '/integrations/mcp')).body).toEqual([]);
    expect((await call('GET', '/integrations/mcp/oauth/requests/nao-existe')).status).toBe(404);
  });

  it.each(['javascript:alert(1)', 'http://outra.exemplo.com/cb', 'ftp://exemplo.com', 'https://user:senha@exemplo.com/'])(
    'refuses a request that would send the user to %s',
    async (address) => {
      expect((await openRequest(['cards:read'], address)).status).toBe(422);
    },
  );
});
