import { describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';

const session = serviceWithFreshUser();

const { call } = session;
const plan = async (title = 'Aprender japonês') => {
  const answer = await call('POST', '/wishes/plan', { title, description: '' });
  expect(answer.status).toBe(201);
  return answer.body.wish;
};
const questsOf = async (wishId: string) => (await call('GET', `/game/wishes/${session.user.user_id}/${wishId}/quests`)).body;

describe('wishes', () => {
  it('turns a wish into a plan with linked recurring quests, and tells it', async () => {
    const wish = await plan('  Aprender japonês ');
    expect(wish).toMatchObject({ title: 'Aprender japonês', status: 'ACTIVE', plan_summary: expect.stringContaining('Aprender japonês') });
    expect((await call('GET', `/game/wishes/${session.user.user_id}`)).body).toEqual([wish]);
    const quests = await questsOf(wish.id);
    expect(quests).toHaveLength(2);
    expect(quests[0]).toMatchObject({ wish_id: wish.id, progress_current: 0, progress_total: 30, reward_exp_per_day: expect.any(Number) });
    expect((await call('GET', `/game/recurring/${session.user.user_id}`)).body).toHaveLength(2);
    const events = (await call('GET', '/events/recent?category=rotina')).body.events.map((e: { event_type: string; event: string }) => `${e.event_type}.${e.event}`);
    expect(events).toEqual(['WISH.PLAN_GENERATED', 'QUEST.RECURRING_CREATED', 'QUEST.RECURRING_CREATED', 'WISH.CREATED']);
  });

  it('carries its quests along when paused, resumed, completed', async () => {
    const wish = await plan();
    const statusOfQuests = async () => (await questsOf(wish.id)).map((quest: { status: string }) => quest.status);
    const steps: [string, string][] = [['PAUSED', 'PAUSED'], ['ACTIVE', 'ACTIVE'], ['COMPLETED', 'COMPLETED']];
    for (const [status, questStatus] of steps) {
      expect((await call('PUT', `/game/wishes/${session.user.user_id}/${wish.id}`, { status })).body.status).toBe(status);
      expect(await statusOfQuests()).toEqual([questStatus, questStatus]);
    }
    expect((await call('GET', `/game/wishes/${session.user.user_id}?status=COMPLETED`)).body).toHaveLength(1);
    expect((await call('GET', `/game/wishes/${session.user.user_id}?status=ACTIVE`)).body).toHaveLength(0);
  });

  it('deletes a wish and cancels its quests', async () => {
    const wish = await plan();
    expect((await call('DELETE', `/game/wishes/${session.user.user_id}/${wish.id}`)).status).toBe(204);
    expect((await call('GET', `/game/wishes/${session.user.user_id}`)).body).toEqual([]);
    const quests = (await call('GET', `/game/recurring/${session.user.user_id}`)).body;
    expect(quests.map((quest: { status: string; wish_id: string | null }) => [quest.status, quest.wish_id])).toEqual([
      ['CANCELLED', null],
      ['CANCELLED', null],
    ]);
    expect((await call('GET', `/game/wishes/${session.user.user_id}/${wish.id}/quests`)).status).toBe(404);
    const last = (await call('GET', '/events/recent?limit=1')).body.events[0];
    expect(last).toMatchObject({ event_type: 'WISH', event: 'DELETED', metadata: { title: 'Aprender japonês', cancelled_quests: 2 } });
  });

  it("answers 404 for another user's wish and 403 for another user's path", async () => {
    const wish = await plan();
    const other = await session.service.signUp();
    const asOther = (method: string, path: string, body?: unknown) => call(method, path, body, other.token);
    expect((await asOther('GET', `/game/wishes/${other.user_id}/${wish.id}/quests`)).status).toBe(404);
    expect((await asOther('PUT', `/game/wishes/${other.user_id}/${wish.id}`, { status: 'PAUSED' })).status).toBe(404);
    expect((await asOther('DELETE', `/game/wishes/${other.user_id}/${wish.id}`)).status).toBe(404);
    for (const [method, path] of [
      ['GET', `/game/wishes/${session.user.user_id}`],
      ['GET', `/game/wishes/${session.user.user_id}/${wish.id}/quests`],
      ['PUT', `/game/wishes/${session.user.user_id}/${wish.id}`],
      ['DELETE', `/game/wishes/${session.user.user_id}/${wish.id}`],
    ]) {
      expect((await asOther(method, path, method === 'GET' ? undefined : { status: 'PAUSED' })).status).toBe(403);
    }
    expect((await call('GET', `/game/wishes/${session.user.user_id}`)).body).toEqual([wish]);
  });

  it.each([
    ['POST', '/wishes/plan', { title: '   ' }],
    ['POST', '/wishes/plan', { title: 7 }],
    ['PUT', '/game/wishes/{user}/{wish}', { status: 'DONE' }],
  ])('refuses %s %s with %j as 422, changing nothing', async (method, path, body) => {
    const wish = await plan();
    const answer = await call(method, path.replace('{user}', session.user.user_id).replace('{wish}', wish.id), body);
    expect(answer.status).toBe(422);
    expect((await call('GET', `/game/wishes/${session.user.user_id}`)).body).toEqual([wish]);
  });
});
