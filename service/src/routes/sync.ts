import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { materializeRecurringDays } from '../domain/recurring-days';
import { writeDailyLessons } from '../domain/study/daily-lessons';

// The stand-in has no outside board to pull; a sync does what the schedule owes: the recurring
// quests' cards for today and tomorrow, and the day's lessons once 7 o'clock has passed.
export const syncRoutes: RouteModule = (router, ctx) => {
  router.post('/sync', (request) => {
    const userId = requireUser(ctx, request);
    const materialized = materializeRecurringDays(ctx, userId);
    const lessons = writeDailyLessons(ctx, userId);
    return {
      status: 'ok',
      forced: request.query.get('force') === 'true',
      synced_at: new Date().toISOString(),
      recurring_cards_created: materialized,
      daily_lessons_started: lessons,
    };
  });
};
