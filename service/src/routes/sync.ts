import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { materializeRecurringDays } from '../domain/recurring-days';

// The stand-in has no outside board to pull; a sync does what the schedule owes: the recurring
// quests' cards for today and tomorrow.
export const syncRoutes: RouteModule = (router, ctx) => {
  router.post('/sync', (request) => {
    const userId = requireUser(ctx, request);
    const materialized = materializeRecurringDays(ctx, userId);
    return { status: 'ok', forced: request.query.get('force') === 'true', synced_at: new Date().toISOString(), recurring_cards_created: materialized };
  });
};
