import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { reply } from '../http/router';
import { parseBody, text } from '../http/validation';
import { generateNextLesson, getOperation, latestOperation, resumeGenerations, resumeOperation, startGeneration } from '../domain/study/lesson-generation';
import { lessonView, ownedLesson } from '../domain/study/study-lessons';

export const studyGenerationRoutes: RouteModule = (router, ctx) => {
  resumeGenerations(ctx);

  router.get('/study/tracks/by-id/{track}/lesson-generation', (request) => {
    const operation = latestOperation(ctx.db, requireUser(ctx, request), request.params.track);
    return operation ?? reply(204);
  });

  router.post('/study/tracks/by-id/{track}/lesson-generation', (request) => {
    const userId = requireUser(ctx, request);
    const { idempotency_key } = parseBody(request.body, { idempotency_key: text({ min: 1, max: 200, trim: true }) });
    return reply(202, startGeneration(ctx, userId, request.params.track, idempotency_key));
  });

  router.post('/study/tracks/by-id/{track}/next-lesson', (request) => {
    const userId = requireUser(ctx, request);
    const lessonId = generateNextLesson(ctx, userId, request.params.track);
    return reply(201, { lesson: lessonView(ownedLesson(ctx.db, userId, lessonId)) });
  });

  router.get('/study/operations/{operation}', (request) => getOperation(ctx.db, requireUser(ctx, request), request.params.operation));

  router.post('/study/operations/{operation}/resume', (request) =>
    reply(202, resumeOperation(ctx, requireUser(ctx, request), request.params.operation)),
  );
};
