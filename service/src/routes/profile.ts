import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { flag, parseBody, text } from '../http/validation';
import { confirmStatement } from '../domain/memories';
import { readProfileMap, setAutomatic } from '../domain/profile-map';
import { pendingJob, readJob, startConsolidation } from '../domain/profile-jobs';
import { readAdminJob } from '../domain/admin/admin-jobs';
import { findJob as findTeachingJob } from '../domain/tutor/teaching-jobs';

export const profileRoutes: RouteModule = (router, ctx) => {
  router.get('/profile/map', (request) => {
    const userId = requireUser(ctx, request);
    return readProfileMap(ctx.db, userId, pendingJob(ctx, userId));
  });

  router.post('/profile/consolidate', (request) => {
    const userId = requireUser(ctx, request);
    const { idempotency_key } = parseBody(request.body, { idempotency_key: text({ min: 1, max: 200 }) });
    return startConsolidation(ctx, userId, idempotency_key);
  });

  router.post('/profile/settings', (request) => {
    const userId = requireUser(ctx, request);
    const { automatic } = parseBody(request.body, { automatic: flag() });
    setAutomatic(ctx.db, userId, automatic);
    return { automatic };
  });

  router.post('/profile/confirm', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { text: text({ min: 3, max: 2000, trim: true }) });
    return confirmStatement(ctx, userId, input.text);
  });

  // Teaching jobs, admin jobs and profile consolidations are all followed at this one address.
  router.get('/teaching/jobs/{id}', (request) => {
    const userId = requireUser(ctx, request);
    const id = request.params.id;
    return findTeachingJob(ctx.db, userId, id) ?? readAdminJob(ctx, userId, id) ?? readJob(ctx, userId, id);
  });
};
