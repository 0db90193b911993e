import type { RouteModule } from './route-module';
import { requirePathUser, requireUser } from '../auth/require-user';
import { deleteWish, listWishes, planWish, setWishStatus, WISH_STATUSES, wishQuests } from '../domain/wishes';
import { reply } from '../http/router';
import { choice, field, optional, parseBody, parseValue, text } from '../http/validation';

export const wishRoutes: RouteModule = (router, ctx) => {
  router.get('/game/wishes/{user}', (request) => {
    const userId = requirePathUser(ctx, request);
    const status = request.query.get('status');
    return listWishes(ctx.db, userId, status ? parseValue(status, choice(WISH_STATUSES), ['query', 'status']) : undefined);
  });

  router.get('/game/wishes/{user}/{id}/quests', (request) => wishQuests(ctx.db, requirePathUser(ctx, request), request.params.id));

  router.post('/wishes/plan', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { title: field('wishTitle', { trim: true }), description: optional(text({ max: 2_000 })) });
    const plan = planWish(ctx.db, userId, input.title, input.description ?? '');
    const about = { wish_id: plan.wish.id, title: plan.wish.title };
    ctx.hub.publish(userId, { event_type: 'WISH', event: 'CREATED', metadata: about });
    for (const quest of plan.quests) {
      ctx.hub.publish(userId, { event_type: 'QUEST', event: 'RECURRING_CREATED', metadata: { quest_id: quest.id, title: quest.title, wish_id: plan.wish.id } });
    }
    ctx.hub.publish(userId, { event_type: 'WISH', event: 'PLAN_GENERATED', metadata: { ...about, quests: plan.quests.length } });
    return reply(201, plan);
  });

  router.put('/game/wishes/{user}/{id}', (request) => {
    const userId = requirePathUser(ctx, request);
    const { status } = parseBody(request.body, { status: choice(WISH_STATUSES) });
    const wish = setWishStatus(ctx.db, userId, request.params.id, status);
    ctx.hub.publish(userId, {
      event_type: 'WISH',
      event: status === 'COMPLETED' ? 'COMPLETED' : 'UPDATED',
      metadata: { wish_id: wish.id, title: wish.title, status },
    });
    return wish;
  });

  router.delete('/game/wishes/{user}/{id}', (request) => {
    const userId = requirePathUser(ctx, request);
    const { wish, cancelled } = deleteWish(ctx.db, userId, request.params.id);
    ctx.hub.publish(userId, { event_type: 'WISH', event: 'DELETED', metadata: { wish_id: wish.id, title: wish.title, cancelled_quests: cancelled } });
    return reply(204);
  });
};
