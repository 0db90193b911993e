import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { sendBytes } from '../http/binary-reply';
import { reply } from '../http/router';
import { choice, field, flag, optional, parseBody, parseValue, text, wholeNumber, type Rule } from '../http/validation';
import { askTeaching, cancelJob, conversation, conversations, jobMedia, materials, rateJob, resumeTeaching } from '../domain/tutor/teaching-jobs';
import { doubtToReviewItem, listDoubts } from '../domain/tutor/teaching-doubts';
import { TEACHING_FORMATS } from '../domain/tutor/tutor-writer';

/** Ids arrive as text or numbers; either way they are kept as text. */
const idText = text({ min: 1, max: 200 });
const id = (): Rule<string> => ({ optional: false, check: (value) => idText.check(typeof value === 'number' ? String(value) : value) });

const queryNumber = (query: URLSearchParams, name: string, fallback: number, max: number) => {
  const raw = query.get(name);
  return raw === null ? fallback : parseValue(/^\d+$/.test(raw) ? Number(raw) : raw, wholeNumber({ min: 1, max }), ['query', name]);
};
const queryText = (query: URLSearchParams, name: string) => query.get(name) || undefined;

export const tutorRoutes: RouteModule = (router, ctx) => {
  resumeTeaching(ctx);

  router.post('/teaching/ask', (request) => {
    const userId = requireUser(ctx, request);
    const body = parseBody(request.body, {
      track_id: id(),
      lesson_id: optional(id()),
      conversation_id: optional(id()),
      excerpt: optional(field('tutorExcerpt')),
      question: optional(field('tutorQuestion')),
      hint: optional(flag()),
      format: optional(choice(TEACHING_FORMATS)),
      idempotency_key: optional(text({ min: 1, max: 200 })),
      question_index: optional(wholeNumber({ min: 0, max: 1000 })),
      review_only: optional(flag()),
    });
    const { created, job } = askTeaching(ctx, userId, body);
    return reply(created ? 201 : 200, job);
  });

  router.post('/teaching/jobs/{job}/cancel', (request) => cancelJob(ctx, requireUser(ctx, request), request.params.job));

  router.post('/teaching/jobs/{job}/feedback', (request) => {
    const userId = requireUser(ctx, request);
    const { resolved } = parseBody(request.body, { resolved: flag() });
    return rateJob(ctx.db, userId, request.params.job, resolved);
  });

  router.get('/teaching/jobs/{job}/media/{name}', (request) => {
    const file = jobMedia(ctx.db, requireUser(ctx, request), request.params.job, request.params.name);
    return sendBytes(request.res, file.bytes, file.contentType);
  });

  router.get('/teaching/materials', (request) => {
    const userId = requireUser(ctx, request);
    return materials(ctx.db, userId, queryNumber(request.query, 'page', 1, 10_000), queryText(request.query, 'track_id'));
  });

  router.get('/teaching/conversations', (request) => {
    const userId = requireUser(ctx, request);
    const trackId = parseValue(request.query.get('track_id'), text({ min: 1 }), ['query', 'track_id']);
    return conversations(ctx.db, userId, trackId, queryText(request.query, 'lesson_id'));
  });

  router.get('/teaching/conversations/{conversation}', (request) => conversation(ctx.db, requireUser(ctx, request), request.params.conversation));

  router.get('/study/doubts', (request) => {
    const userId = requireUser(ctx, request);
    return listDoubts(ctx.db, userId, {
      limit: queryNumber(request.query, 'limit', 50, 200),
      trackId: queryText(request.query, 'track_id'),
      lessonId: queryText(request.query, 'lesson_id'),
    });
  });

  router.post('/study/doubts/by-id/{doubt}/review-item', (request) => doubtToReviewItem(ctx, requireUser(ctx, request), request.params.doubt));
};
