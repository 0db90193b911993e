import { createHash, randomBytes } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { connectWithOAuth, mcpAddress, MemoryOAuthProvider } from '../../test-support/oauth-agent';
import { toolText } from '../../test-support/mcp-agent';
import { builtInAppOrigin } from '../app-origin';

const APP_ORIGIN = builtInAppOrigin();
const CALLBACK = 'http://127.0.0.1:7777/callback';

const session = serviceWithFreshUser();

const json = async (answer: Response | Promise<Response>): Promise<any> => (await answer).json();
const { call } = session;

/** The person's browser at the authorize address: where it is sent, and the consent request it names. */
async function openInBrowser(authorizationUrl: URL | string) {
  const answer = await fetch(authorizationUrl, { redirect: 'manual' });
  const location = answer.headers.get('location') ?? '';
  const hash = URL.canParse(location) ? new URL(location).hash : '';
  return { status: answer.status, location, requestId: new URLSearchParams(hash.split('?')[1] ?? '').get('request') };
}

/** What the consent screen does: read the request, then send the person's decision. */
async function consent(requestId: string, decision: { approve: boolean; scopes?: string[]; expires_in_days?: number }) {
  const path = `/integrations/mcp/oauth/requests/${encodeURIComponent(requestId)}`;
  const request = (await call('GET', path)).body;
  const decided = await call('POST', `${path}/decision`, { expires_in_days: 30, scopes: [], ...decision });
  return { request, redirect: new URL(decided.body.redirect_url) };
}

const form = (fields: Record<string, string>) =>
  fetch(`${session.service.url}/token`, { method: 'POST', headers: { 'Content-Type': 'application/x-www-form-urlencoded' }, body: new URLSearchParams(fields) });

/** An agent that does each step by hand, to show what the server accepts. */
async function manualAgent(scopes = 'cards:read cards:write') {
  const registered = await fetch(`${session.service.url}/register`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ client_name: 'Agente Manual', redirect_uris: [CALLBACK], token_endpoint_auth_method: 'none' }),
  });
  const { client_id: clientId } = await json(registered);
  const verifier = randomBytes(32).toString('base64url');
  const authorize = new URL('/authorize', session.service.url);
  authorize.search = new URLSearchParams({
    response_type: 'code',
    client_id: clientId,
    redirect_uri: CALLBACK,
    code_challenge: createHash('sha256').update(verifier).digest('base64url'),
    code_challenge_method: 'S256',
    scope: scopes,
    state: 's1',
  }).toString();
  const approve = async (granted: string[]) => {
    const { requestId } = await openInBrowser(authorize);
    return (await consent(requestId!, { approve: true, scopes: granted })).redirect.searchParams.get('code')!;
  };
  const exchange = (code: string, codeVerifier = verifier) =>
    form({ grant_type: 'authorization_code', code, code_verifier: codeVerifier, client_id: clientId, redirect_uri: CALLBACK });
  return { clientId, authorize, approve, exchange };
}

const mcpPost = (token: string, body: string) =>
  fetch(mcpAddress(session.service.url), {
    method: 'POST',
    headers: { Authorization: `Bearer ${token}`, 'Content-Type': 'application/json', Accept: 'application/json, text/event-stream' },
    body,
  });
const listTools = (token: string) => mcpPost(token, JSON.stringify({ jsonrpc: '2.0', id: 1, method: 'tools/list', params: {} }));

describe('an outside agent with the SDK’s OAuth client', () => {
  it('goes from the server address alone, through the person’s consent, to a tool call', async () => {
    const provider = new MemoryOAuthProvider();
    const first = await connectWithOAuth(session.service.url, provider);
    expect(first.client).toBeUndefined();

    const browser = await openInBrowser(provider.authorizationUrl!);
    expect(browser.status).toBe(302);
    expect(browser.location).toBe(`${APP_ORIGIN}/#/integrations/authorize?request=${browser.requestId}`);
    const { request, redirect } = await consent(browser.requestId!, { approve: true, scopes: ['cards:read', 'cards:write'] });
    expect(request).toMatchObject({ client_name: 'Agente Professor', redirect_uri: CALLBACK });
    expect(request.scopes).toEqual(['cards:delete', 'cards:read', 'cards:write', 'study:delete', 'study:read', 'study:write']);
    expect(redirect.origin + redirect.pathname).toBe(CALLBACK);
    expect(redirect.searchParams.get('state')).toBe('estado-do-agente');

    await first.transport.finishAuth(redirect.searchParams.get('code')!);
    expect(provider.saved).toMatchObject({ token_type: 'Bearer', scope: 'cards:read cards:write', expires_in: 3600 });
    const { client } = await connectWithOAuth(session.service.url, provider);
    expect((await client!.callTool({ name: 'create_card', arguments: { title: 'Revisar capítulo 2' } })).isError).toBeFalsy();
    const refused = await client!.callTool({ name: 'list_tracks', arguments: {} });
    expect(toolText(refused)).toBe('Permissão insuficiente: este acesso não tem study:read.');
    await client!.close();

    expect((await call('GET', '/board')).body.columns[0].cards.map((card: { title: string }) => card.title)).toEqual(['Revisar capítulo 2']);
    const [access] = (await call('GET', '/integrations/mcp')).body;
    expect(access).toMatchObject({ name: 'Agente Professor', scopes: ['cards:read', 'cards:write'], active: true, token_prefix: 'orvel_oat_' });
    expect(access.last_used_at).not.toBeNull();
    // Only digests are kept: nothing stored would let anyone act as the agent.
    const stored = JSON.stringify(session.service.db.prepare('SELECT * FROM mcp_oauth_tokens').all()) + JSON.stringify(session.service.db.prepare('SELECT * FROM mcp_oauth_consents').all());
    for (const secret of [provider.saved!.access_token, provider.saved!.refresh_token!, redirect.searchParams.get('code')!]) expect(stored).not.toContain(secret);
  });

  it('sends a refusal back with access_denied and grants nothing', async () => {
    const provider = new MemoryOAuthProvider();
    await connectWithOAuth(session.service.url, provider);
    const { requestId } = await openInBrowser(provider.authorizationUrl!);
    const { redirect } = await consent(requestId!, { approve: false });
    expect(redirect.searchParams.get('error')).toBe('access_denied');
    expect(redirect.searchParams.get('state')).toBe('estado-do-agente');
    expect((await call('GET', '/integrations/mcp')).body).toEqual([]);
    expect((await call('POST', `/integrations/mcp/oauth/requests/${requestId}/decision`, { approve: true, scopes: ['cards:read'] })).status).toBe(409);
  });
});

describe('the authorization server', () => {
  it('announces itself where MCP clients look, and the endpoint points there', async () => {
    const unauthorized = await fetch(mcpAddress(session.service.url), { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{}' });
    expect(unauthorized.status).toBe(401);
    const challenge = unauthorized.headers.get('www-authenticate') ?? '';
    expect(challenge).toMatch(/^Bearer /);
    const metadataUrl = /resource_metadata="([^"]+)"/.exec(challenge)?.[1];
    expect(metadataUrl).toBe(`${session.service.url}/.well-known/oauth-protected-resource/mcp/`);
    for (const path of ['/.well-known/oauth-protected-resource/mcp', '/.well-known/oauth-protected-resource']) {
      const resource = await json(fetch(`${session.service.url}${path}`));
      expect(resource).toMatchObject({ resource: `${session.service.url}/mcp/`, authorization_servers: [`${session.service.url}/`] });
      expect(resource.scopes_supported).toHaveLength(6);
    }
    const unknown = await fetch(`${session.service.url}/.well-known/oauth-authorization-server/mcp`);
    expect([unknown.status, await unknown.json()]).toEqual([404, { detail: 'Not Found' }]);
    const server = await json(fetch(`${session.service.url}/.well-known/oauth-authorization-server`));
    expect(server).toMatchObject({
      authorization_endpoint: `${session.service.url}/authorize`,
      token_endpoint: `${session.service.url}/token`,
      registration_endpoint: `${session.service.url}/register`,
      code_challenge_methods_supported: ['S256'],
      grant_types_supported: ['authorization_code', 'refresh_token'],
    });
  });

  it('takes the form grant only, checks PKCE, and spends a code once (a replay ends the access)', async () => {
    const agent = await manualAgent();
    const code = await agent.approve(['cards:read']);
    const asJson = await fetch(`${session.service.url}/token`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ grant_type: 'authorization_code', code, code_verifier: 'x', client_id: agent.clientId }),
    });
    expect(asJson.status).toBe(400);
    const wrongVerifier = await agent.exchange(code, randomBytes(32).toString('base64url'));
    expect(await wrongVerifier.json()).toMatchObject({ error: 'invalid_grant' });
    const exchanged = await agent.exchange(code);
    expect(exchanged.status).toBe(200);
    const tokens = await json(exchanged);
    expect((await listTools(tokens.access_token)).status).toBe(200);

    expect(await json(agent.exchange(code))).toMatchObject({ error: 'invalid_grant' });
    expect((await listTools(tokens.access_token)).status).toBe(401);
    expect((await call('GET', '/integrations/mcp')).body[0]).toMatchObject({ active: false });
  });

  it.each([
    ['an expired code', (id: string) => session.service.db.prepare('UPDATE mcp_oauth_consents SET code_expires_at = 0 WHERE access_id = ?').run(id)],
    ['a code whose access was revoked', (id: string) => call('DELETE', `/integrations/mcp/${id}`)],
  ])('refuses %s', async (_case, spoil) => {
    const agent = await manualAgent();
    const code = await agent.approve(['cards:read']);
    await spoil((await call('GET', '/integrations/mcp')).body[0].id);
    expect(await json(agent.exchange(code))).toMatchObject({ error: 'invalid_grant' });
  });

  it('refreshes with a rotating token, never wider than granted, and stops when the access is revoked', async () => {
    const agent = await manualAgent('cards:read cards:write');
    const first = await json(agent.exchange(await agent.approve(['cards:read', 'cards:write'])));
    const refresh = (token: string, scope?: string) =>
      form({ grant_type: 'refresh_token', refresh_token: token, client_id: agent.clientId, ...(scope ? { scope } : {}) });

    expect(await json(refresh(first.refresh_token, 'cards:read study:read'))).toMatchObject({ error: 'invalid_scope' });
    const narrowed = await json(refresh(first.refresh_token, 'cards:read'));
    expect(narrowed).toMatchObject({ token_type: 'Bearer', scope: 'cards:read' });
    expect(narrowed.access_token).not.toBe(first.access_token);
    expect(await json(refresh(first.refresh_token))).toMatchObject({ error: 'invalid_grant' });

    const create = JSON.stringify({ jsonrpc: '2.0', id: 2, method: 'tools/call', params: { name: 'create_card', arguments: { title: 'Sem permissão' } } });
    const answer = await json(mcpPost(narrowed.access_token, create));
    expect(answer.result.content[0].text).toContain('cards:write');

    await call('DELETE', `/integrations/mcp/${(await call('GET', '/integrations/mcp')).body[0].id}`);
    expect((await listTools(narrowed.access_token)).status).toBe(401);
    expect(await json(refresh(narrowed.refresh_token))).toMatchObject({ error: 'invalid_grant' });
  });

  it('refuses registrations and authorizations that could send the person elsewhere', async () => {
    const register = (redirect: string) =>
      fetch(`${session.service.url}/register`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ redirect_uris: [redirect] }) });
    for (const address of ['http://outra.exemplo.com/cb', 'https://user:senha@exemplo.com/cb']) {
      expect(await json(register(address))).toMatchObject({ error: 'invalid_client_metadata' });
    }
    const agent = await manualAgent();
    const tampered = (change: Record<string, string | null>) => {
      const url = new URL(agent.authorize);
      for (const [name, value] of Object.entries(change)) value === null ? url.searchParams.delete(name) : url.searchParams.set(name, value);
      return openInBrowser(url);
    };
    // A return address the agent did not register is answered here, never followed.
    expect(await tampered({ redirect_uri: 'https://atacante.exemplo.com/cb' })).toMatchObject({ status: 400, location: '' });
    for (const [change, error] of [
      [{ code_challenge: null }, 'invalid_request'],
      [{ code_challenge_method: 'plain' }, 'invalid_request'],
      [{ scope: 'cards:read admin:all' }, 'invalid_scope'],
      [{ resource: 'https://outro.exemplo.com/mcp/' }, 'invalid_target'],
    ] as const) {
      const answer = await tampered(change);
      expect(answer.status).toBe(302);
      expect(new URL(answer.location).searchParams.get('error')).toBe(error);
      expect(answer.location.startsWith(CALLBACK)).toBe(true);
    }
  });
});

describe('the MCP transport', () => {
  it('answers malformed JSON with the protocol’s parse error, and offers no stream to GET or session to DELETE', async () => {
    const key = (await call('POST', '/integrations/mcp', { name: 'Chave', scopes: ['cards:read'], expires_in_days: 30 })).body.token;
    const malformed = await mcpPost(key, '{"jsonrpc": "2.0", "id": 1, "method": ');
    expect(malformed.status).toBe(400);
    expect((await json(malformed)).error.code).toBe(-32700);
    const withoutSlash = await fetch(`${session.service.url}/mcp`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${key}`, 'Content-Type': 'application/json', Accept: 'application/json, text/event-stream' },
      body: '{',
    });
    expect((await json(withoutSlash)).error.code).toBe(-32700);
    for (const method of ['GET', 'DELETE']) {
      const answer = await fetch(mcpAddress(session.service.url), { method, headers: { Authorization: `Bearer ${key}`, Accept: 'text/event-stream' } });
      expect(answer.status).toBe(405);
      expect(answer.headers.get('allow')).toBe('POST');
      expect(answer.headers.get('content-type')).not.toContain('text/event-stream');
    }
  });
});
