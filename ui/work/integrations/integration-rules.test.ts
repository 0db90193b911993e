import { accessLine, accessState, consentRequestId, isSafeReturnAddress, manualConfiguration, toggleScope } from './integration-rules';

describe('linked permissions', () => {
  it.each([
    ['unticking read unticks write and delete', ['study:delete', 'study:read', 'study:write', 'cards:read'], 'study:read', false, ['cards:read']],
    ['ticking delete ticks read', [], 'cards:delete', true, ['cards:delete', 'cards:read']],
    ['ticking write keeps read once', ['cards:read'], 'cards:write', true, ['cards:read', 'cards:write']],
    ['unticking write leaves read', ['cards:read', 'cards:write'], 'cards:write', false, ['cards:read']],
    ['the set comes back sorted', ['study:read'], 'cards:read', true, ['cards:read', 'study:read']],
  ])('%s', (_case, scopes, scope, on, expected) => {
    expect(toggleScope(scopes, scope, on)).toEqual(expected);
  });
});

describe('access card texts', () => {
  it.each([
    [{ revoked_at: '2026-01-01T00:00:00Z', active: false }, 'Revogado'],
    [{ revoked_at: '2026-01-01T00:00:00Z', active: true }, 'Revogado'],
    [{ revoked_at: null, active: true }, 'Ativo'],
    [{ revoked_at: null, active: false }, 'Expirado'],
  ])('%o reads %s', (access, state) => {
    expect(accessState(access)).toBe(state);
  });

  it('writes the prefix, the expiry and the last use', () => {
    expect(accessLine({ token_prefix: 'orvel_mcp_ab', expires_at: null, last_used_at: null })).toBe('orvel_mcp_ab… · Sem limite · ainda não utilizado');
    const line = accessLine({ token_prefix: 'k', expires_at: '2027-03-05T12:00:00Z', last_used_at: '2026-12-01T10:00:00Z' });
    expect(line).toMatch(/^k… · expira em 05\/03\/2027 · último acesso em 01\/12\/2026/);
  });
});

it('writes the agent configuration with the key, or the placeholder', () => {
  const parsed = JSON.parse(manualConfiguration('http://h/mcp/', 'abc'));
  expect(parsed).toEqual({ mcpServers: { orvel: { url: 'http://h/mcp/', headers: { Authorization: 'Bearer abc' } } } });
  expect(manualConfiguration('u', null)).toContain('"Authorization": "Bearer <SUA_CHAVE>"');
  expect(manualConfiguration('u', null).split('\n')[1]).toBe('  "mcpServers": {');
});

it.each([
  ['#/integrations/authorize?request=r%201', 'r 1'],
  ['#/integrations/authorize?x=1', null],
  ['#/integrations', null],
  ['#/board?request=1', null],
])('reads the consent request of %s', (hash, id) => {
  expect(consentRequestId(hash)).toBe(id);
});

it.each([
  ['https://agente.exemplo.com/cb?code=1', true],
  ['http://127.0.0.1:7777/cb', true],
  ['http://localhost/cb', true],
  ['http://exemplo.com/cb', false],
  ['javascript:alert(1)', false],
  ['data:text/html,oi', false],
  ['https://user:pw@exemplo.com/', false],
  ['nada', false],
])('may send the window to %s: %s', (address, safe) => {
  expect(isSafeReturnAddress(address)).toBe(safe);
});
