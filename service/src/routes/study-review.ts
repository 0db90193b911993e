import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { optional, parseBody, parseValue, wholeNumber } from '../http/validation';
import { dueReviewItems, reviewCounts } from '../domain/study/review-items';
import { answerReviewItem, reviewExpRemaining } from '../domain/study/review-answers';
import { NOTAS } from '../domain/study/review-scheduler';

export const studyReviewRoutes: RouteModule = (router, ctx) => {
  router.get('/study/review/due', (request) => {
    const userId = requireUser(ctx, request);
    const limit = request.query.has('limit') ? parseValue(Number(request.query.get('limit')), wholeNumber({ min: 1, max: 500 }), ['query', 'limit']) : 20;
    return { items: dueReviewItems(ctx.db, userId, limit), ...reviewCounts(ctx.db, userId), exp_remaining: reviewExpRemaining(ctx.db, userId) };
  });

  router.get('/study/review/stats', (request) => reviewCounts(ctx.db, requireUser(ctx, request)));

  router.post('/study/review/items/{item}', (request) => {
    const userId = requireUser(ctx, request);
    const answer = parseBody(request.body, { nota: optional(wholeNumber({ oneOf: NOTAS })), choice: optional(wholeNumber({ min: 0, max: 20 })) });
    return answerReviewItem(ctx, userId, request.params.item, answer);
  });
};
