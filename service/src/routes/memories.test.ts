import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { startTestService, type Account, type TestService } from '../../test-support/service-fixture';
import { openSse } from '../../test-support/sse-reader';

let service: TestService;
let user: Account;
beforeAll(async () => {
  service = await startTestService({ jobStepMs: 40 });
});
beforeEach(async () => {
  user = await service.signUp('Bia Nunes');
});
afterAll(() => service.close());

const call = (method: string, path: string, body?: unknown, token = user.token) => service.api(method, path, { token, body });
const confirm = async (text: string) => (await call('POST', '/profile/confirm', { text })).body;
const memoryTexts = async () => (await call('GET', `/memories/${user.user_id}`)).body.results.map((memory: { memory: string }) => memory.memory);

describe('memories', () => {
  it('writes confirmed statements, refuses secrets with a clear message, and audits every decision', async () => {
    await confirm('Prefiro estudar de manhã');
    const secret = await call('POST', '/profile/confirm', { text: 'minha senha: abacate123' });
    expect(secret.status).toBe(422);
    expect(secret.body.detail).toBe('O texto parece conter um dado sensível e não foi registrado.');
    expect((await call('POST', '/profile/confirm', { text: 'ok' })).status).toBe(422);
    expect(await memoryTexts()).toEqual(['Prefiro estudar de manhã']);

    const audit = (await call('GET', `/memories/audit/${user.user_id}?days=7&limit=300`)).body;
    expect(audit.totals).toEqual({ WRITTEN: 1, BLOCKED_TRIVIAL: 0, BLOCKED_SENSITIVE: 1 });
    expect(Object.values(audit.by_day)).toEqual([{ written: 1, blocked_trivial: 0, blocked_sensitive: 1 }]);
    expect(audit.by_type).toEqual({ preference: 1 });
    expect(audit.recent.map((entry: { event: string }) => entry.event)).toEqual(['BLOCKED_SENSITIVE', 'WRITTEN']);
    expect(audit.recent[0].metadata).toEqual({ memory_type: 'preference', reason: 'sensitive_content' });
  });

  it('finds memories by shared words, best first, and only for the token’s own user', async () => {
    await confirm('Gosto de exercícios de álgebra linear');
    await confirm('Prefiro resumos curtos com exemplos');
    await confirm('Estudo álgebra à noite');
    const found = await call('POST', '/memories/search', { query: 'ALGEBRA linear', user_id: user.user_id, top_k: 10 });
    expect(found.body.results.map((memory: { memory: string }) => memory.memory)).toEqual([
      'Gosto de exercícios de álgebra linear',
      'Estudo álgebra à noite',
    ]);
    expect(found.body.results[0].score).toBeGreaterThan(found.body.results[1].score);
    const other = await service.signUp();
    expect((await call('POST', '/memories/search', { query: 'x', user_id: user.user_id }, other.token)).status).toBe(403);
    expect((await call('GET', `/memories/${user.user_id}`, undefined, other.token)).status).toBe(403);
    expect((await call('GET', `/memories/audit/${user.user_id}`, undefined, other.token)).status).toBe(403);
  });

  it('corrects a memory with the person’s text, forgets one, and keeps other accounts out', async () => {
    const memory = await confirm('Estudo melhor com música');
    const corrected = await call('PUT', `/memories/${memory.id}`, { data: ' Estudo melhor em silêncio ', metadata: { user_confirmed: true } });
    expect(corrected.status).toBe(200);
    expect(corrected.body).toMatchObject({ memory: 'Estudo melhor em silêncio', metadata: { memory_type: 'preference', user_confirmed: true } });

    const other = await service.signUp();
    expect((await call('PUT', `/memories/${memory.id}`, { data: 'invadido' }, other.token)).status).toBe(404);
    expect((await call('DELETE', `/memories/${memory.id}`, undefined, other.token)).status).toBe(404);
    for (const body of [{ data: 'ab' }, { data: 'texto válido', metadata: { user_confirmed: 'sim' } }, {}]) {
      expect((await call('PUT', `/memories/${memory.id}`, body)).status).toBe(422);
    }
    expect((await call('PUT', `/memories/${memory.id}`, { data: 'token: abcdefghijklmnop' })).status).toBe(422);
    expect(await memoryTexts()).toEqual(['Estudo melhor em silêncio']);

    expect((await call('DELETE', `/memories/${memory.id}`)).status).toBe(204);
    expect(await memoryTexts()).toEqual([]);
  });

  it('explains the policy without writing anything', async () => {
    const cases: [object, boolean, string, string | null][] = [
      [{ text: 'ok' }, false, 'low_salience_acknowledgement', null],
      [{ text: 'a chave de acesso é AKIAABCDEFGHIJKLMNOP' }, false, 'sensitive_content', 'api_key'],
      [{ text: 'Decidimos migrar o quadro para sprints de duas semanas' }, true, 'salient', null],
      [{ text: 'gosto de azul', metadata: { memory_type: 'preference' } }, true, 'stated_by_user', null],
    ];
    for (const [body, persist, reason, match] of cases) {
      const answer = (await call('POST', '/memories/why', body)).body;
      expect([answer.persist, answer.reason, answer.sensitive_match]).toEqual([persist, reason, match]);
    }
    const preview = (await call('POST', '/memories/why', { text: 'Decidimos migrar o quadro para sprints de duas semanas' })).body;
    expect(preview.context_pack_preview).toContain('- (conversation) Decidimos migrar');
    expect((await call('POST', '/memories/why', { text: 'x', metadata: { memory_type: 'outro' } })).status).toBe(422);
    expect(await memoryTexts()).toEqual([]);
    expect((await call('GET', `/memories/audit/${user.user_id}`)).body.totals.WRITTEN).toBe(0);
  });
});

describe('profile map', () => {
  it('groups the records, marks the summary outdated, and consolidates through a job that advances to READY', async () => {
    const events = await openSse(`${service.base}/events/stream?token=${user.token}`);
    await events.nextMessage();
    await confirm('Prefiro mapas mentais');
    expect(JSON.parse((await events.nextMessage())!.data)).toMatchObject({ event_type: 'MEMORY', event: 'WRITTEN' });

    let map = (await call('GET', '/profile/map')).body;
    expect(map).toMatchObject({ name: 'Bia Nunes', summary_status: 'outdated', automatic: true, memory_available: true, history: [], pending_job: null });
    expect(map.evidence).toEqual([
      expect.objectContaining({ group: 'preferences', kind: 'preference', text: 'Prefiro mapas mentais', confirmed: true, memory_id: expect.any(String) }),
    ]);

    const job = (await call('POST', '/profile/consolidate', { idempotency_key: 'k-1' })).body;
    expect((await call('POST', '/profile/consolidate', { idempotency_key: 'k-1' })).body.id).toBe(job.id);

    const seen: string[] = [];
    for (let tries = 0; tries < 100 && seen.at(-1) !== 'READY'; tries += 1) {
      const status = (await call('GET', `/teaching/jobs/${job.id}`)).body.status;
      if (seen.at(-1) !== status) seen.push(status);
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    // A slow machine may first see it running or already done, never out of order.
    expect(['QUEUED', 'RUNNING', 'READY'].filter((status) => seen.includes(status))).toEqual(seen);
    expect(seen.at(-1)).toBe('READY');
    expect(JSON.parse((await events.nextMessage())!.data)).toMatchObject({ event_type: 'TEACHING', event: 'READY', metadata: { job_id: job.id } });
    events.close();

    map = (await call('GET', '/profile/map')).body;
    expect(map.summary_status).toBe('current');
    expect(map.pending_job).toBeNull();
    expect(map.summary.claims).toEqual([{ title: 'Como você prefere aprender', detail: 'Prefiro mapas mentais.', evidence_ids: [map.evidence[0].id] }]);
    expect(map.history).toHaveLength(1);
    expect((await call('GET', `/teaching/jobs/${job.id}`, undefined, (await service.signUp()).token)).status).toBe(404);
  });

  it('names a consolidation still running as the pending job', async () => {
    const slow = await startTestService({ jobStepMs: 600_000 });
    try {
      const account = await slow.signUp();
      const job = (await slow.api('POST', '/profile/consolidate', { token: account.token, body: { idempotency_key: 'k' } })).body;
      expect(job.status).toBe('QUEUED');
      expect((await slow.api('GET', '/profile/map', { token: account.token })).body.pending_job).toEqual({ id: job.id });
    } finally {
      await slow.close();
    }
  });

  it('keeps the automatic setting and validates every body', async () => {
    expect((await call('POST', '/profile/settings', { automatic: false })).body).toEqual({ automatic: false });
    expect((await call('GET', '/profile/map')).body.automatic).toBe(false);
    for (const [path, body] of [['/profile/settings', { automatic: 'no' }], ['/profile/consolidate', {}], ['/profile/confirm', { text: 'ab' }]] as const) {
      expect((await call('POST', path, body)).status).toBe(422);
    }
    expect((await call('GET', '/profile/map', undefined, 'bad')).status).toBe(401);
  });
});
