import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { calendarDate, choice, field, flag, listOf, optional, parseBody, text, wholeNumber } from '../http/validation';
import { invalid } from '../http/http-error';
import { reply } from '../http/router';
import { archiveCard, COLUMN_NAMES, createCard, DIFFICULTIES, moveCard, readBoard, readBoardStats, updateCard } from '../domain/board-cards';
import { BULK_FIELDS, bulkCards, type BulkAction } from '../domain/board-bulk';
import { finalizeSprint } from '../domain/sprints';

const title = () => field('cardTitle', { trim: true });
const difficulty = () => wholeNumber({ oneOf: DIFFICULTIES });
const labelName = () => field('cardLabel', { trim: true });
const onlyTrue = (field: string, value: boolean | undefined) => {
  if (value === false) throw invalid([{ loc: ['body', field], msg: `${field}: deve ser true.`, type: 'value_error' }]);
};

export const boardRoutes: RouteModule = (router, ctx) => {
  router.get('/board', (request) => readBoard(ctx.db, requireUser(ctx, request)));

  router.get('/board/stats', (request) => readBoardStats(ctx.db, requireUser(ctx, request)));

  router.post('/board/cards', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { title: title(), difficulty: difficulty(), list: choice(COLUMN_NAMES) });
    return reply(201, createCard(ctx, userId, input));
  });

  router.patch('/board/cards/{card}', (request) => {
    const userId = requireUser(ctx, request);
    const patch = parseBody(request.body, {
      title: optional(title()),
      difficulty: optional(difficulty()),
      desc: optional(field('cardDescription')),
      due: optional(calendarDate()),
      clear_due: optional(flag()),
    });
    if (patch.due !== undefined && patch.clear_due) {
      throw invalid([{ loc: ['body', 'clear_due'], msg: 'clear_due: não combina com due.', type: 'value_error' }]);
    }
    return updateCard(ctx, userId, request.params.card, patch);
  });

  router.post('/board/cards/{card}/move', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      list: choice(COLUMN_NAMES),
      source: optional(choice(['drag_drop', 'keyboard', 'manual'] as const)),
      pos: optional(choice(['top', 'bottom'] as const)),
    });
    return moveCard(ctx, userId, request.params.card, input.list, input.pos ?? 'top');
  });

  router.delete('/board/cards/{card}', (request) => {
    archiveCard(ctx, requireUser(ctx, request), request.params.card);
    return reply(204);
  });

  router.post('/board/cards/bulk', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      card_ids: listOf(text({ min: 1, max: 100 }), { min: 1, max: 1000 }),
      move_to: optional(choice(COLUMN_NAMES)),
      add_label: optional(labelName()),
      remove_label: optional(labelName()),
      due: optional(calendarDate()),
      clear_due: optional(flag()),
      archive: optional(flag()),
    });
    const given = BULK_FIELDS.filter((field) => input[field] !== undefined);
    if (given.length !== 1) {
      throw invalid([{ loc: ['body'], msg: `Informe exatamente uma ação: ${BULK_FIELDS.join(', ')}.`, type: 'value_error' }]);
    }
    onlyTrue('clear_due', input.clear_due);
    onlyTrue('archive', input.archive);
    const [field] = given;
    return bulkCards(ctx, userId, input.card_ids, { [field]: input[field] } as BulkAction);
  });

  router.post('/board/sprint/finalize', (request) => finalizeSprint(ctx, requireUser(ctx, request)));
};
