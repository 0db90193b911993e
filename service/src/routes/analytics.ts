import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { findAccount } from '../auth/accounts';
import { forbidden } from '../http/http-error';
import { parseValue, wholeNumber } from '../http/validation';
import { analyticsSummary, downloadMetrics } from '../domain/analytics';

export const analyticsRoutes: RouteModule = (router, ctx) => {
  router.get('/analytics/summary', (request) => analyticsSummary(ctx.db, requireUser(ctx, request)));

  // The apps' download figures are the operators' business: administrators only.
  router.get('/analytics/downloads', (request) => {
    const userId = requireUser(ctx, request);
    if (findAccount(ctx.db, userId)?.is_admin !== 1) throw forbidden();
    const days = parseValue(Number(request.query.get('days') ?? 30), wholeNumber({ min: 1, max: 366 }), ['query', 'days']);
    return downloadMetrics(ctx.db, days);
  });
};
