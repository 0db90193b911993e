import type { RouteModule } from './route-module';
import { requirePathUser, requireUser } from '../auth/require-user';
import { DIFFICULTIES } from '../domain/board-cards';
import { refineRecurring, suggestRecurring, type Suggestion } from '../domain/recurring-planner';
import {
  deleteRecurring, insertRecurring, listRecurring, RECURRENCES, RECURRING_STATUSES, setRecurringStatus,
} from '../domain/recurring-quests';
import { invalid } from '../http/http-error';
import { reply } from '../http/router';
import { choice, field, optional, parseBody, parseValue, text, wholeNumber, type Rule } from '../http/validation';

const planInput = {
  goal: field('questGoal', { trim: true }),
  context: optional(field('questContext')),
  duration_days: optional(wholeNumber({ min: 1, max: 365 })),
};

const suggestionShape = {
  title: text({ min: 1, max: 200, trim: true }),
  description: optional(text({ max: 2_000 })),
  recurrence: choice(RECURRENCES),
  objective_per_day: optional(text({ max: 500 })),
  card_difficulty: wholeNumber({ oneOf: DIFFICULTIES }),
  card_name_template: optional(text({ max: 200 })),
  card_labels: optional(text({ max: 200 })),
  duration_days: wholeNumber({ min: 1, max: 365 }),
  reward_exp_per_day: optional(wholeNumber({ min: 0, max: 10_000 })),
  custom_days: optional(dayList()),
};

function dayList(): Rule<(string | number)[]> {
  return {
    optional: false,
    check: (value) =>
      Array.isArray(value) && value.every((day) => typeof day === 'string' || (typeof day === 'number' && Number.isInteger(day)))
        ? { ok: true, value: value as (string | number)[] }
        : { ok: false, msg: 'deve ser uma lista de dias.', type: 'list_type' },
  };
}

/** A suggestion as the planner made it: its own fields checked, whatever else it carries kept. */
function parseSuggestion(value: unknown, loc: (string | number)[]): Suggestion {
  try {
    const parsed = parseBody(value, suggestionShape);
    return { ...(value as object), ...parsed, description: parsed.description ?? '', objective_per_day: parsed.objective_per_day ?? '' } as Suggestion;
  } catch (error) {
    const issues = (error as { detail?: { loc: (string | number)[]; msg: string; type: string }[] }).detail ?? [];
    throw invalid(issues.map((issue) => ({ ...issue, loc: [...loc, ...issue.loc.slice(1)] })));
  }
}

export const recurringRoutes: RouteModule = (router, ctx) => {
  router.get('/game/recurring/{user}', (request) => {
    const userId = requirePathUser(ctx, request);
    const status = request.query.get('status');
    return listRecurring(ctx.db, userId, { status: status ? parseValue(status, choice(RECURRING_STATUSES), ['query', 'status']) : undefined });
  });

  router.post('/recurring/suggest', (request) => {
    requireUser(ctx, request);
    const input = parseBody(request.body, planInput);
    return { suggestions: suggestRecurring(input.goal, input.context ?? '', input.duration_days ?? 90) };
  });

  router.post('/recurring/refine', (request) => {
    requireUser(ctx, request);
    const input = parseBody(request.body, {
      ...planInput,
      feedback: field('questFeedback', { trim: true }),
      previous_suggestions: { optional: false, check: (value) => (Array.isArray(value) && value.length > 0 ? { ok: true, value } : { ok: false, msg: 'deve ser uma lista não vazia.', type: 'list_type' }) } as Rule<unknown[]>,
    });
    const previous = input.previous_suggestions.map((item, index) => parseSuggestion(item, ['body', 'previous_suggestions', index]));
    return { suggestions: refineRecurring(previous, input.feedback) };
  });

  router.post('/recurring/{user}/create', (request) => {
    const userId = requirePathUser(ctx, request);
    const quest = insertRecurring(ctx.db, userId, parseSuggestion(request.body, ['body']));
    ctx.hub.publish(userId, { event_type: 'QUEST', event: 'RECURRING_CREATED', metadata: { quest_id: quest.id, title: quest.title } });
    return reply(201, quest);
  });

  router.put('/game/recurring/{user}/{id}', (request) => {
    const userId = requirePathUser(ctx, request);
    const { status } = parseBody(request.body, { status: choice(RECURRING_STATUSES) });
    const quest = setRecurringStatus(ctx.db, userId, request.params.id, status);
    ctx.hub.publish(userId, {
      event_type: 'QUEST',
      event: status === 'COMPLETED' ? 'RECURRING_COMPLETED' : 'RECURRING_UPDATED',
      metadata: { quest_id: quest.id, title: quest.title, status },
    });
    return quest;
  });

  router.delete('/recurring/{user}/{id}', (request) => {
    const userId = requirePathUser(ctx, request);
    const quest = deleteRecurring(ctx.db, userId, request.params.id);
    ctx.hub.publish(userId, { event_type: 'QUEST', event: 'RECURRING_DELETED', metadata: { quest_id: quest.id, title: quest.title } });
    return reply(204);
  });
};
