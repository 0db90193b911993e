import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { unzipSync, strFromU8 } from 'fflate';
import { startTestService, type Account, type TestService } from '../../test-support/service-fixture';
import { insertTrace } from '../domain/admin/traces';
import { insertConfig } from '../domain/admin/agent-configs';
import { agentWithKey, toolText } from '../../test-support/mcp-agent';

let service: TestService;
let admin: Account;
let customer: Account;
beforeAll(async () => {
  service = await startTestService({ jobStepMs: 30 });
});
beforeEach(async () => {
  admin = await service.signUp('Equipe');
  service.db.prepare('UPDATE users SET is_admin = 1 WHERE id = ?').run(admin.user_id);
  customer = await service.signUp('Cliente Teste');
});
afterAll(() => service.close());

const call = (method: string, path: string, body?: unknown, token = admin.token) => service.api(method, path, { token, body });
const auditActions = async () => (await call('GET', '/admin/audit?offset=0&limit=30')).body.results as { action: string; reason: string; subject_id: string; actor_id: string }[];
const waitForJob = async (id: string) => {
  for (;;) {
    const job = (await call('GET', `/teaching/jobs/${id}`)).body;
    if (job.status !== 'QUEUED' && job.status !== 'RUNNING') return job;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
};

describe('console access', () => {
  it('names capabilities by resource and action, and refuses everyone else', async () => {
    const { capabilities } = (await call('GET', '/admin/access')).body;
    expect(capabilities).toEqual(expect.arrayContaining(['customers:read', 'customers:write', 'traces:content', 'audit:read']));
    expect((await call('GET', '/admin/access', undefined, customer.token)).body.capabilities).toEqual([]);
    for (const [method, path, body] of [
      ['GET', '/admin/customers', undefined],
      ['GET', '/admin/audit', undefined],
      ['PATCH', `/admin/customers/${admin.user_id}/status`, { reason: 'abc', status: 'suspended' }],
    ] as const) {
      expect((await call(method, path, body, customer.token)).status).toBe(403);
    }
    expect((await call('GET', '/admin/customers', undefined, 'token-invalido')).status).toBe(401);
  });
});

describe('customers', () => {
  it('finds customers by name or e-mail, with paging', async () => {
    const found = (await call('GET', `/admin/customers?q=${encodeURIComponent('CLIENTE teste')}&offset=0&limit=30`)).body;
    expect(found.results.map((row: { user_id: string }) => row.user_id)).toContain(customer.user_id);
    expect(found.results.every((row: { name: string }) => row.name === 'Cliente Teste')).toBe(true);
    expect((await call('GET', `/admin/customers?q=${encodeURIComponent('%')}`)).body.total).toBe(0);
    const page = (await call('GET', '/admin/customers?offset=1&limit=1')).body;
    expect(page.results).toHaveLength(1);
    expect(page.total).toBeGreaterThan(1);
    expect((await call('GET', '/admin/customers/nao-existe')).status).toBe(404);
  });

  it('switches a module for that customer only, and audits it with the reason', async () => {
    const switched = await call('PUT', `/admin/customers/${customer.user_id}/modules/study`, { reason: '  Pedido do cliente  ', enabled: false });
    expect(switched.body.modules).toEqual({ study: false, projects: true });
    expect((await call('GET', '/modules', undefined, customer.token)).body.modules).toEqual({ study: false, projects: true });
    expect((await call('GET', '/modules')).body.modules.study).toBe(true);
    expect((await auditActions())[0]).toMatchObject({ action: 'customer.module.study.off', reason: 'Pedido do cliente', subject_id: customer.user_id, actor_id: admin.user_id });
  });

  it.each([
    ['a two-letter reason', 'PUT', 'modules/study', { reason: 'ok', enabled: false }, 422],
    ['a reason over 1000 characters', 'PATCH', 'status', { reason: 'x'.repeat(1001), status: 'suspended' }, 422],
    ['an unknown module', 'PUT', 'modules/notas', { reason: 'motivo', enabled: false }, 422],
    ['an unknown status', 'PATCH', 'status', { reason: 'motivo', status: 'banido' }, 422],
    ['a wrong confirmation e-mail', 'POST', 'delete', { reason: 'motivo', confirmation_email: 'outro@exemplo.org' }, 422],
  ])('refuses %s and changes nothing', async (_case, method, action, body, status) => {
    const before = await auditActions();
    expect((await call(method, `/admin/customers/${customer.user_id}/${action}`, body)).status).toBe(status);
    expect(await auditActions()).toEqual(before);
    expect((await call('GET', `/admin/customers/${customer.user_id}`)).body.user.status).toBe('active');
    expect((await call('GET', '/modules', undefined, customer.token)).status).toBe(200);
  });

  it('suspends (ending sessions and sign-in), reactivates and revokes sessions', async () => {
    expect((await call('PATCH', `/admin/customers/${customer.user_id}/status`, { reason: 'Pagamento recusado', status: 'suspended' })).status).toBe(200);
    expect((await call('GET', '/modules', undefined, customer.token)).status).toBe(401);
    const login = await service.api('POST', '/auth/login', { body: { email: customer.email, password: 'uma senha longa' } });
    expect(login.status).toBe(403);
    expect((await call('GET', `/admin/customers/${customer.user_id}`)).body.user.status).toBe('suspended');

    await call('PATCH', `/admin/customers/${customer.user_id}/status`, { reason: 'Pagamento regularizado', status: 'active' });
    const fresh = (await service.api('POST', '/auth/login', { body: { email: customer.email, password: 'uma senha longa' } })).body.token;
    expect((await call('GET', '/modules', undefined, fresh)).status).toBe(200);
    const revoked = await call('POST', `/admin/customers/${customer.user_id}/revoke-sessions`, { reason: 'Celular perdido' });
    expect(revoked.body.revoked).toBe(1);
    expect((await call('GET', '/modules', undefined, fresh)).status).toBe(401);
    expect((await call('GET', '/modules')).status).toBe(200);
    expect((await auditActions()).slice(0, 3).map((entry) => entry.action)).toEqual(['customer.revoke_sessions', 'customer.reactivate', 'customer.suspend']);
  });

  it('ends every credential of a suspended customer at once, an agent already connected included', async () => {
    const key = (await call('POST', '/integrations/mcp', { name: 'Agente', scopes: ['cards:read', 'cards:write'], expires_in_days: null }, customer.token)).body.token;
    const agent = await agentWithKey(service.url, key);
    expect((await agent.callTool({ name: 'create_card', arguments: { title: 'Antes da suspensão' } })).isError).toBeFalsy();

    await call('PATCH', `/admin/customers/${customer.user_id}/status`, { reason: 'Pagamento recusado', status: 'suspended' });
    await expect(agent.callTool({ name: 'create_card', arguments: { title: 'Depois da suspensão' } })).rejects.toThrow();
    await expect(agentWithKey(service.url, key)).rejects.toThrow();
    const titles = service.db.prepare('SELECT title FROM cards WHERE user_id = ?').all(customer.user_id);
    expect(titles).toEqual([{ title: 'Antes da suspensão' }]);
    // Reactivation gives back the account, not the keys it had.
    await call('PATCH', `/admin/customers/${customer.user_id}/status`, { reason: 'Pagamento regularizado', status: 'active' });
    await expect(agentWithKey(service.url, key)).rejects.toThrow();
    await agent.close();
  });

  it('revokes the agents’ keys with the sessions', async () => {
    const key = (await call('POST', '/integrations/mcp', { name: 'Agente', scopes: ['cards:read'], expires_in_days: 30 }, customer.token)).body.token;
    const agent = await agentWithKey(service.url, key);
    expect(JSON.parse(toolText(await agent.callTool({ name: 'list_cards', arguments: {} })))).toEqual([]);
    expect((await call('POST', `/admin/customers/${customer.user_id}/revoke-sessions`, { reason: 'Celular perdido' })).body.revoked).toBe(2);
    await expect(agent.callTool({ name: 'list_cards', arguments: {} })).rejects.toThrow();
    const fresh = (await service.api('POST', '/auth/login', { body: { email: customer.email, password: 'uma senha longa' } })).body.token;
    expect((await call('GET', '/integrations/mcp', undefined, fresh)).body[0]).toMatchObject({ active: false, revoked_at: expect.any(String) });
    await agent.close();
  });

  it.each([
    ['suspend', 'PATCH', 'status', { reason: 'Teste de bloqueio', status: 'suspended' }, 'Você não pode suspender a sua própria conta.'],
    ['remove', 'POST', 'delete', { reason: 'Teste de bloqueio' }, 'Você não pode remover a sua própria conta.'],
  ])('refuses to %s the staff member’s own account, and changes nothing', async (_case, method, action, body, message) => {
    const before = await auditActions();
    const withEmail = action === 'delete' ? { ...body, confirmation_email: admin.email } : body;
    const answer = await call(method, `/admin/customers/${admin.user_id}/${action}`, withEmail);
    expect(answer.status).toBe(403);
    expect(answer.body.detail).toContain(message);
    expect(await auditActions()).toEqual(before);
    expect((await call('GET', '/admin/access')).body.capabilities.length).toBeGreaterThan(0);
  });

  it('exports the customer’s data as a zip without secrets', async () => {
    await service.api('POST', '/board/cards', { token: customer.token, body: { title: 'Estudar grafos', difficulty: 1, list: 'To Do' } });
    await service.api('POST', '/integrations/mcp', { token: customer.token, body: { name: 'Agente', scopes: ['cards:read'], expires_in_days: 30 } });
    const response = await fetch(`${service.base}/admin/customers/${customer.user_id}/archive`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${admin.token}`, 'Content-Type': 'application/json' },
      body: JSON.stringify({ reason: 'Pedido de portabilidade' }),
    });
    expect(response.headers.get('content-type')).toBe('application/zip');
    const files = unzipSync(new Uint8Array(await response.arrayBuffer()));
    expect(JSON.parse(strFromU8(files['conta.json']))).toMatchObject({ id: customer.user_id, email: customer.email });
    expect(JSON.parse(strFromU8(files['dados/cards.json'])).map((card: { title: string }) => card.title)).toEqual(['Estudar grafos']);
    const everything = Object.values(files).map((bytes) => strFromU8(bytes)).join('\n');
    expect(everything).not.toMatch(/_hash|scrypt\$/);
    expect((await auditActions())[0]).toMatchObject({ action: 'customer.export', reason: 'Pedido de portabilidade' });
  });

  it('removes an account as a job the staff member follows, and keeps the audit', async () => {
    await service.api('POST', '/board/cards', { token: customer.token, body: { title: 'Card pessoal', difficulty: 1, list: 'To Do' } });
    const started = await call('POST', `/admin/customers/${customer.user_id}/delete`, { reason: 'Pedido de exclusão', confirmation_email: customer.email.toUpperCase() });
    expect(started.status).toBe(202);
    expect(started.body).toMatchObject({ kind: 'ACCOUNT_DELETE', status: 'QUEUED' });
    expect((await call('GET', '/modules', undefined, customer.token)).status).toBe(401);
    expect((await waitForJob(started.body.id)).status).toBe('READY');
    expect(service.db.prepare('SELECT COUNT(*) AS n FROM cards WHERE user_id = ?').get(customer.user_id)).toEqual({ n: 0 });
    const detail = (await call('GET', `/admin/customers/${customer.user_id}`)).body;
    expect(detail.user.status).toBe('deleted');
    expect(detail.operations[0]).toMatchObject({ kind: 'ACCOUNT_DELETE', status: 'READY' });
    expect((await auditActions())[0]).toMatchObject({ action: 'customer.delete', subject_id: customer.user_id });
    // The job is the starter's: the customer or another account cannot follow it.
    expect((await call('GET', `/teaching/jobs/${started.body.id}`, undefined, (await service.signUp()).token)).status).toBe(404);
  });
});

describe('traces, agents and audit', () => {
  it('lists traces by period, stage and user, and shows content only when asked (audited)', async () => {
    const at = (hoursAgo: number) => new Date(Date.now() - hoursAgo * 3_600_000).toISOString();
    const step = { id: 's', name: 'geração', type: 'GENERATION', model: 'm', startTime: at(1), endTime: null, latency: null, timeToFirstToken: null, inputCost: null, outputCost: null, usage: { input: 1, output: 2 }, level: 'DEFAULT' as const, input: 'pergunta secreta', output: 'resposta' };
    insertTrace(service.db, { id: `t-${customer.user_id}`, name: 'speech', user_id: customer.user_id, timestamp: at(1), latency: 1.5, total_cost: 0.002, steps: [step] });
    insertTrace(service.db, { id: `old-${customer.user_id}`, name: 'speech', user_id: customer.user_id, timestamp: at(24 * 10), latency: 1, total_cost: null, steps: [step] });
    const list = async (query: string) => (await call('GET', `/admin/traces?page=1&${query}`)).body.results.map((trace: { id: string }) => trace.id);
    expect(await list(`days=7&name=speech&user_id=${customer.user_id}`)).toEqual([`t-${customer.user_id}`]);
    expect(await list(`days=30&user_id=${customer.user_id}`)).toHaveLength(2);
    expect((await call('GET', '/admin/traces?page=1&days=7&name=inventada')).status).toBe(422);

    const plain = (await call('GET', `/admin/traces/t-${customer.user_id}?content=false`)).body;
    expect(plain.steps[0].input).toBeUndefined();
    expect(plain.userId).toBe(customer.user_id);
    const withContent = (await call('GET', `/admin/traces/t-${customer.user_id}?content=true`)).body;
    expect(withContent.steps[0].input).toBe('pergunta secreta');
    expect((await auditActions())[0]).toMatchObject({ action: 'trace.content.view', subject_id: customer.user_id });
    expect((await call('GET', '/admin/traces/nao-existe?content=false')).status).toBe(404);
  });

  it('saves, tests and publishes an agent version; refuses publishing an untested one', async () => {
    const name = `cfg-${customer.user_id.slice(0, 8)}`;
    insertConfig(service.db, { name, title: 'Professor', layer: 'estudo', editable: true, model: 'orvel-tutor-large', instructions: '', voice_id: null });
    expect((await call('GET', '/admin/models')).body.models).toContain('orvel-tutor-small');
    const saved = await call('POST', `/admin/configs/${name}/versions`, { model: 'orvel-tutor-small', instructions: 'Seja breve.', reason: 'Reduzir custo' });
    expect(saved.status).toBe(201);
    const { version } = saved.body;
    expect((await call('POST', `/admin/configs/${name}/activate`, { version, reason: 'Publicar' })).status).toBe(422);

    const job = (await call('POST', `/admin/configs/${name}/versions/${version}/evaluate`, {})).body;
    expect(job.kind).toBe('CONFIG_EVAL');
    expect((await waitForJob(job.id)).status).toBe('READY');
    expect((await call('GET', `/admin/configs/${name}`)).body.versions[0]).toMatchObject({ version, evaluation: { passed: true }, config: { model: 'orvel-tutor-small' } });
    expect((await call('POST', `/admin/configs/${name}/activate`, { version, reason: 'Publicar' })).body.registry_state).toBe('synced');
    const config = (await call('GET', '/admin/configs')).body.results.find((row: { name: string }) => row.name === name);
    expect(config).toMatchObject({ model: 'orvel-tutor-small', version, instructions: 'Seja breve.', editable: true });
    expect((await auditActions()).slice(0, 2).map((entry) => entry.action)).toEqual([`config.${name}.publish.${version}`, `config.${name}.version`]);
  });
});
