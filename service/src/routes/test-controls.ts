import type { RouteModule } from './route-module';
import { parseBody, text } from '../http/validation';
import { notFound } from '../http/http-error';
import { reply } from '../http/router';
import { tokenDigest } from '../auth/token-store';
import { failNextGeneration } from '../domain/study/lesson-generation';
import { activitySeedControl } from './activity-seed-control';
import { addReviewItem, type NewReviewItem } from '../domain/study/review-items';

/** Controls that end-to-end tests need; registered only when the process was started with --test-controls. */
export const testControlRoutes: RouteModule = (router, ctx) => {
  router.post('/test-controls/expire-token', ({ body }) => {
    const { token } = parseBody(body, { token: text({ min: 1 }) });
    const digest = tokenDigest(token);
    if (!ctx.tokens.expire(digest)) throw notFound('Token');
    ctx.hub.expireToken(digest);
    return reply(204);
  });

  // Makes the next lesson writing of a track fail as the remote writer would.
  router.post('/test-controls/study/fail-next-generation', ({ body }) => {
    const input = parseBody(body, { track_id: text({ min: 1 }), code: text({ min: 1 }), message: text({ min: 1 }) });
    failNextGeneration(ctx, input.track_id, { code: input.code, message: input.message });
    return reply(204);
  });
  // Saves an item for review as the tutor and the paper room do (the body is the item, plus its owner).
  router.post('/test-controls/study/review-item', ({ body }) => {
    const { user_id: userId } = parseBody(body, { user_id: text({ min: 1 }) });
    return reply(201, addReviewItem(ctx.db, userId, body as NewReviewItem).item);
  });
  activitySeedControl(router, ctx);
};
