import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { STREAMING } from '../http/router';
import { field, listOf, parseBody, parseValue, wholeNumber } from '../http/validation';
import { answerLesson, disputeQuestion } from '../domain/study/lesson-answers';
import { getNarration, narrationAudio, prepareNarration, resumeNarrations } from '../domain/study/lesson-narration';

/** Twelve hours: the most active study one lesson can count. */
const MAX_STUDY_SECONDS = 43_200;

export const studyLessonRoutes: RouteModule = (router, ctx) => {
  resumeNarrations(ctx);

  router.post('/study/lessons/{lesson}/answer', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      answers: listOf(wholeNumber({ min: -1, max: 20 }), { max: 50 }),
      study_seconds: wholeNumber({ min: 0, max: MAX_STUDY_SECONDS }),
    });
    return answerLesson(ctx, userId, request.params.lesson, input.answers, input.study_seconds);
  });

  router.post('/study/lessons/{lesson}/dispute', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { index: wholeNumber({ min: 0, max: 49 }), reason: field('disputeReason', { trim: true }) });
    return disputeQuestion(ctx, userId, request.params.lesson, input.index, input.reason);
  });

  router.get('/study/lessons/{lesson}/narration', (request) => getNarration(ctx.db, requireUser(ctx, request), request.params.lesson));

  router.post('/study/lessons/{lesson}/narration', (request) => prepareNarration(ctx, requireUser(ctx, request), request.params.lesson));

  router.get('/study/lessons/{lesson}/narration/{operation}/audio/{part}', (request) => {
    const userId = requireUser(ctx, request);
    const part = parseValue(Number(request.params.part), wholeNumber({ min: 0, max: 100 }), ['path', 'part']);
    const wav = narrationAudio(ctx.db, userId, request.params.lesson, request.params.operation, part);
    request.res.writeHead(200, { 'Content-Type': 'audio/wav', 'Content-Length': wav.length, 'Cache-Control': 'private, max-age=86400' });
    request.res.end(wav);
    return STREAMING;
  });
};
