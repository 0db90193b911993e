import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { reply } from '../http/router';
import { flag, optional, parseBody, wholeNumber } from '../http/validation';
import { seedActivity } from '../seed/activity-seed';
import { sql } from '../store/statements';

/** Test control: fills the token's account with `days` days of activity (and optionally makes it an administrator). */
export const activitySeedControl: RouteModule = (router, ctx) => {
  router.post('/test-controls/seed-activity', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { days: wholeNumber({ min: 1, max: 730 }), admin: optional(flag()) });
    seedActivity(ctx.db, userId, input.days);
    if (input.admin) sql(ctx.db, 'UPDATE users SET is_admin = 1 WHERE id = ?').run(userId);
    return reply(204);
  });
};
