import type { RouteModule } from './route-module';
import { requirePathUser, requireUser } from '../auth/require-user';
import { forbidden } from '../http/http-error';
import { reply } from '../http/router';
import { choice, field, flag, optional, parseBody, parseValue, text, wholeNumber, type Rule } from '../http/validation';
import { correctMemory, deleteMemory, explainDecision, listMemories, memoryAudit, searchMemories } from '../domain/memories';
import { MEMORY_TYPES } from '../domain/memory-policy';

/** An object whose fields are checked by `shape` (the "metadata" of memory calls). */
const nested = <S extends Parameters<typeof parseBody>[1]>(shape: S): Rule<ReturnType<typeof parseBody<S>>> => ({
  optional: false,
  check(value) {
    try {
      return { ok: true, value: parseBody(value, shape) };
    } catch (error) {
      const issue = (error as { detail?: { msg: string }[] }).detail?.[0];
      return { ok: false, msg: issue?.msg ?? 'inválido.', type: 'value_error' };
    }
  },
});

const queryNumber = (value: string | null, fallback: number, max: number, name: string) =>
  parseValue(value === null ? fallback : Number(value), wholeNumber({ min: 1, max }), ['query', name]);

export const memoryRoutes: RouteModule = (router, ctx) => {
  router.get('/memories/{user}', (request) => listMemories(ctx.db, requirePathUser(ctx, request)));

  router.post('/memories/search', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      query: field('memorySearch', { trim: true }),
      user_id: text({ min: 1 }),
      top_k: optional(wholeNumber({ min: 1, max: 100 })),
    });
    if (input.user_id !== userId) throw forbidden();
    return searchMemories(ctx.db, userId, input.query, input.top_k ?? 10);
  });

  router.get('/memories/audit/{user}', (request) => {
    const userId = requirePathUser(ctx, request);
    const days = queryNumber(request.query.get('days'), 7, 366, 'days');
    const limit = queryNumber(request.query.get('limit'), 300, 1000, 'limit');
    return memoryAudit(ctx.db, userId, days, limit);
  });

  router.post('/memories/why', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      text: text({ min: 1, max: 10_000, trim: true }),
      metadata: optional(nested({ memory_type: optional(choice(MEMORY_TYPES)) })),
    });
    return explainDecision(ctx.db, userId, input.text, input.metadata?.memory_type);
  });

  // The person's correction of one memory: the new text, marked as confirmed by them.
  router.put('/memories/{id}', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      data: field('memoryCorrection', { trim: true }),
      metadata: optional(nested({ user_confirmed: optional(flag()) })),
    });
    return correctMemory(ctx, userId, request.params.id, input.data, input.metadata?.user_confirmed ?? false);
  });

  router.delete('/memories/{id}', (request) => {
    deleteMemory(ctx, requireUser(ctx, request), request.params.id);
    return reply(204);
  });
};
