import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';

// The stand-in has no outside sources to pull: a sync only confirms, and its effects are none.
export const syncRoutes: RouteModule = (router, ctx) => {
  router.post('/sync', (request) => {
    requireUser(ctx, request);
    return { status: 'ok', forced: request.query.get('force') === 'true', synced_at: new Date().toISOString() };
  });
};
