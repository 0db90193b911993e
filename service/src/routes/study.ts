import type { RouteModule } from './route-module';
import { requirePathUser, requireUser } from '../auth/require-user';
import { choice, field, optional, parseBody, parseValue, wholeNumber } from '../http/validation';
import { reply } from '../http/router';
import { HttpError } from '../http/http-error';
import {
  abandonTrack,
  createTrack,
  extendTrack,
  LEVEL_LABELS,
  listTracks,
  trackView,
  TRACK_STATUSES,
  updateTrack,
} from '../domain/study/study-tracks';
import { pendingLesson, recentLessons } from '../domain/study/study-lessons';
import { allKnowledge, trackKnowledge } from '../domain/study/study-knowledge';

const title = () => field('trackTitle', { trim: true });
const topic = () => field('trackTopic', { trim: true });
const guidance = () => field('trackGuidance', { trim: true });
const level = () => wholeNumber({ min: 1, max: 10 });
const questionsPerLesson = () => wholeNumber({ min: 1, max: 10 });

export const studyRoutes: RouteModule = (router, ctx) => {
  router.get('/study/levels', (request) => {
    requireUser(ctx, request);
    return { labels: LEVEL_LABELS };
  });

  router.get('/study/tracks/{user}', (request) => {
    const userId = requirePathUser(ctx, request);
    return listTracks(ctx.db, userId, request.query.get('status') ?? undefined).map(trackView);
  });

  router.post('/study/tracks/{user}', (request) => {
    const userId = requirePathUser(ctx, request);
    const input = parseBody(request.body, {
      title: title(),
      topic: optional(topic()),
      guidance: optional(guidance()),
      level: optional(level()),
      questions_per_lesson: optional(questionsPerLesson()),
    });
    const track = createTrack(ctx, userId, {
      title: input.title,
      topic: input.topic ?? '',
      guidance: input.guidance ?? '',
      level: input.level ?? 1,
      questions_per_lesson: input.questions_per_lesson ?? 4,
    });
    return reply(201, track);
  });

  router.patch('/study/tracks/by-id/{track}', (request) => {
    const userId = requireUser(ctx, request);
    const patch = parseBody(request.body, {
      title: optional(title()),
      topic: optional(topic()),
      guidance: optional(guidance()),
      status: optional(choice(TRACK_STATUSES)),
      questions_per_lesson: optional(questionsPerLesson()),
    });
    return updateTrack(ctx, userId, request.params.track, patch);
  });

  router.delete('/study/tracks/by-id/{track}', (request) => {
    abandonTrack(ctx, requireUser(ctx, request), request.params.track);
    return reply(204);
  });

  router.post('/study/tracks/by-id/{track}/extend', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { feedback: field('trackFeedback'), instructions: field('trackInstructions') });
    if (!input.feedback.trim() && !input.instructions.trim()) {
      throw new HttpError(422, 'Conte o que aprendeu ou para onde seguir.');
    }
    return extendTrack(ctx, userId, request.params.track, input.feedback, input.instructions);
  });

  router.get('/study/tracks/by-id/{track}/pending', (request) => {
    const lesson = pendingLesson(ctx.db, requireUser(ctx, request), request.params.track);
    return lesson ?? reply(204);
  });

  router.get('/study/tracks/by-id/{track}/lessons', (request) => {
    const userId = requireUser(ctx, request);
    const limit = request.query.has('limit') ? parseValue(Number(request.query.get('limit')), wholeNumber({ min: 1, max: 100 }), ['query', 'limit']) : 30;
    return recentLessons(ctx.db, userId, request.params.track, limit);
  });

  router.get('/study/tracks/by-id/{track}/knowledge', (request) => trackKnowledge(ctx.db, requireUser(ctx, request), request.params.track));

  router.get('/study/knowledge/{user}', (request) => allKnowledge(ctx.db, requirePathUser(ctx, request)));
};
