import { describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { agentWithKey, toolText } from '../../test-support/mcp-agent';

const session = serviceWithFreshUser();

const switchModule = (userId: string, module: string, enabled: boolean) =>
  session.service.db.prepare(`UPDATE users SET module_${module} = ? WHERE id = ?`).run(enabled ? 1 : 0, userId);

describe('modules switched off', () => {
  it.each([
    ['study', 'GET', (user: string) => `/study/tracks/${user}`, 'Estudo está desativado para sua conta.'],
    ['study', 'POST', (user: string) => `/study/tracks/${user}`, 'Estudo está desativado para sua conta.'],
    ['study', 'GET', () => '/study/review/stats', 'Estudo está desativado para sua conta.'],
    ['study', 'GET', () => '/teaching/conversations?track_id=x', 'Estudo está desativado para sua conta.'],
    ['projects', 'GET', () => '/projects', 'Projetos está desativado para sua conta.'],
    ['projects', 'POST', () => '/projects', 'Projetos está desativado para sua conta.'],
  ])('refuses %s: %s %s with the reason', async (module, method, path, message) => {
    const { call, user, service } = session;
    switchModule(user.user_id, module, false);
    const refused = await call(method, path(user.user_id), method === 'POST' ? { title: 'Cálculo', name: 'Casa' } : undefined);
    expect(refused).toMatchObject({ status: 403, body: { detail: message } });
    // Nothing was made, and another account keeps its module.
    switchModule(user.user_id, module, true);
    const listed = await call('GET', module === 'study' ? `/study/tracks/${user.user_id}` : '/projects');
    expect(listed.status).toBe(200);
    expect(JSON.stringify(listed.body)).not.toMatch(/Cálculo|Casa/);
    const other = await service.signUp();
    switchModule(user.user_id, module, false);
    expect((await call('GET', module === 'study' ? `/study/tracks/${other.user_id}` : '/projects', undefined, other.token)).status).toBe(200);
  });

  it('keeps the routes outside the modules open, and a stranger still gets 401', async () => {
    const { call, user } = session;
    switchModule(user.user_id, 'study', false);
    switchModule(user.user_id, 'projects', false);
    expect((await call('GET', '/board')).status).toBe(200);
    expect((await call('GET', '/paper-reviews')).status).toBe(200);
    expect((await call('GET', `/study/tracks/${user.user_id}`, undefined, 'sem-sessao')).status).toBe(401);
  });

  it('refuses the agent’s study tools while the module is off, at once', async () => {
    const { call, user, service } = session;
    await call('POST', `/study/tracks/${user.user_id}`, { title: 'Cálculo I' });
    const key = (await call('POST', '/integrations/mcp', { name: 'Agente', scopes: ['study:read', 'cards:read'], expires_in_days: 30 })).body.token;
    const agent = await agentWithKey(service.url, key);
    expect(JSON.parse(toolText(await agent.callTool({ name: 'list_tracks', arguments: {} })))).toHaveLength(1);

    switchModule(user.user_id, 'study', false);
    const refused = await agent.callTool({ name: 'list_tracks', arguments: {} });
    expect(refused.isError).toBe(true);
    expect(toolText(refused)).toBe('Estudo está desativado para sua conta.');
    expect((await agent.callTool({ name: 'list_cards', arguments: {} })).isError).toBeFalsy();
    await agent.close();
  });
});
