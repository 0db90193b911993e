import { describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';

const session = serviceWithFreshUser();
const { call } = session;
const me = () => session.user.user_id;
const shadows = async () => (await call('GET', `/game/shadows/${me()}`)).body as { id: string; name: string; status: string; level: number; in_party: boolean }[];

describe('skills', () => {
  it('grow from what the account did', async () => {
    const before = (await call('GET', `/game/skills/${me()}`)).body;
    expect(before.map((skill: { id: string }) => skill.id)).toEqual(['foco', 'organizacao', 'estudo', 'memoria', 'escrita']);
    expect(before.every((skill: { level: number; exp: number }) => skill.level === 1 && skill.exp === 0)).toBe(true);
    for (const title of ['A', 'B', 'C', 'D', 'E', 'F']) {
      const card = (await call('POST', '/board/cards', { title, difficulty: 1, list: 'Doing' })).body.card;
      await call('POST', `/board/cards/${card.id}/move`, { list: 'Done' });
    }
    const organizacao = (await call('GET', `/game/skills/${me()}`)).body.find((skill: { id: string }) => skill.id === 'organizacao');
    expect(organizacao).toMatchObject({ level: 2, exp: 10, exp_to_next: 150 });
  });
});

describe('automations', () => {
  it('are three for every account, each reading its corner when invoked', async () => {
    const roster = await shadows();
    expect(roster.map((shadow) => [shadow.name, shadow.status, shadow.in_party])).toEqual([
      ['Vigia dos prazos', 'IDLE', false],
      ['Escriba das notas', 'IDLE', false],
      ['Guardião da revisão', 'IDLE', false],
    ]);
    await call('POST', '/notes', { title: 'Uma', content: '', tags: [], category: 'geral', pinned: false });
    const invoked = await call('POST', `/game/shadows/${roster[1].id}/invoke`);
    expect(invoked.body).toMatchObject({ shadow: { id: roster[1].id, last_invoked_at: expect.any(String) }, report: '1 nota escrita nos últimos 7 dias.' });
    const all = (await call('POST', `/game/shadows/${me()}/invoke-all?status_filter=IDLE`)).body;
    expect(all.invoked.map((entry: { report: string }) => entry.report)).toEqual([
      'Nenhuma tarefa com prazo vencido.', '1 nota escrita nos últimos 7 dias.', 'Nenhum cartão de revisão para hoje.',
    ]);
    expect((await call('POST', `/game/shadows/${me()}/invoke-all?status_filter=DORMINDO`)).status).toBe(422);
  });

  it('go on missions that pay points and a material once, when their time is up', async () => {
    const [vigia, escriba] = await shadows();
    const mission = await call('POST', `/game/missions/${vigia.id}/deploy`, { mission_type: 'TRAINING', difficulty: 2, duration_hours: 1, rewards: { exp: 99999 } });
    expect(mission.body).toMatchObject({ shadow_id: vigia.id, status: 'ACTIVE', mission_type: 'TRAINING', duration_hours: 1 });
    expect((await call('POST', `/game/missions/${vigia.id}/deploy`, {})).status).toBe(409);
    expect((await call('POST', `/game/shadows/${vigia.id}/invoke`)).status).toBe(409);
    const bulk = (await call('POST', `/game/missions/deploy-bulk/${me()}`, { shadow_ids: [vigia.id, escriba.id] })).body;
    expect([bulk.deployed.map((m: { shadow_id: string }) => m.shadow_id), bulk.failed.map((f: { shadow_id: string }) => f.shadow_id)]).toEqual([[escriba.id], [vigia.id]]);
    expect((await call('POST', `/game/shadows/${me()}/invoke-all?status_filter=ON%20MISSION`)).body).toMatchObject({ invoked: [], skipped: [{}, {}] });

    // Not yet: nothing comes home before its hours are over.
    expect((await call('POST', '/game/missions/resolve')).body).toEqual({ resolved: [], exp_awarded: 0 });
    session.service.db.prepare('UPDATE shadow_missions SET ends_at = ? WHERE id = ?').run(new Date(Date.now() - 1000).toISOString(), mission.body.id);
    const resolved = (await call('POST', '/game/missions/resolve')).body;
    expect(resolved).toMatchObject({ resolved: [{ id: mission.body.id, status: 'COMPLETED', exp_awarded: 10, item: { item_key: 'pergaminho' } }], exp_awarded: 10 });
    expect((await call('POST', '/game/missions/resolve')).body.resolved).toEqual([]);
    expect((await call('GET', `/game/profile/${me()}`)).body.exp).toBe(10);
    expect((await call('GET', `/game/exp/${me()}`)).body[0]).toMatchObject({ amount: 10, source: 'SHADOW_MISSION', source_detail: 'Missão de Vigia dos prazos' });
    expect((await shadows())[0]).toMatchObject({ status: 'IDLE', level: 2 });
    expect((await call('GET', `/game/inventory/${me()}`)).body.items).toEqual([expect.objectContaining({ item_key: 'pergaminho', quantity: 1, name: 'Pergaminho de treino' })]);
    expect((await call('GET', `/game/missions/${me()}`)).body.map((m: { status: string }) => m.status)).toEqual(['ACTIVE', 'COMPLETED']);
    expect((await call('GET', `/game/equipment-bonus/${me()}`)).body).toEqual({ equipped: [], exp_multiplier: 1, stamina_bonus: 0 });
  });

  it.each([
    [{ difficulty: 9 }],
    [{ mission_type: 'RAID' }],
    [{ duration_hours: 0 }],
    [{ rewards: 'tudo' }],
  ])('refuses the mission %j with 422, sending nobody', async (body) => {
    const [vigia] = await shadows();
    expect((await call('POST', `/game/missions/${vigia.id}/deploy`, body)).status).toBe(422);
    expect((await shadows())[0].status).toBe('IDLE');
  });

  it('form a party of up to three of the account’s own', async () => {
    const [vigia, escriba] = await shadows();
    expect((await call('POST', `/game/party/set-bulk/${me()}`, { shadow_ids: [escriba.id, vigia.id] })).body).toMatchObject({ members: [{ id: vigia.id }, { id: escriba.id }], max_size: 3 });
    expect((await call('POST', `/game/party/set-bulk/${me()}`, { shadow_ids: ['a', 'b', 'c', 'd'] })).status).toBe(422);
    expect((await call('GET', `/game/party/${me()}`)).body.members).toHaveLength(2);
    expect((await call('POST', `/game/party/set-bulk/${me()}`, { shadow_ids: [] })).body.members).toEqual([]);
  });

  it("keeps another account's shadows and paths away", async () => {
    const [vigia] = await shadows();
    const other = await session.service.signUp('Bia');
    const asOther = (method: string, path: string, body?: unknown) => call(method, path, body, other.token);
    expect((await asOther('POST', `/game/shadows/${vigia.id}/invoke`)).status).toBe(404);
    expect((await asOther('POST', `/game/missions/${vigia.id}/deploy`, {})).status).toBe(404);
    expect((await asOther('POST', `/game/party/set-bulk/${other.user_id}`, { shadow_ids: [vigia.id] })).status).toBe(404);
    for (const path of ['skills', 'shadows', 'missions', 'party', 'inventory', 'equipment-bonus']) {
      expect((await asOther('GET', `/game/${path}/${me()}`)).status).toBe(403);
    }
    expect((await shadows())[0]).toMatchObject({ status: 'IDLE', in_party: false });
  });
});
