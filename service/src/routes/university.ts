import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { parseBody, text } from '../http/validation';
import { reply } from '../http/router';
import { connectUniversitySession, disconnectUniversitySession, universitySessionStatus } from '../domain/university-session';

export const universityRoutes: RouteModule = (router, ctx) => {
  router.get('/brightspace/status', (request) => universitySessionStatus(ctx.db, requireUser(ctx, request)));

  router.post('/brightspace/session', (request) => {
    const userId = requireUser(ctx, request);
    const { cookie } = parseBody(request.body, { cookie: text({ min: 1, max: 8192, trim: true }) });
    return connectUniversitySession(ctx.db, userId, cookie);
  });

  router.delete('/brightspace/session', (request) => {
    disconnectUniversitySession(ctx.db, requireUser(ctx, request));
    return reply(204);
  });
};
