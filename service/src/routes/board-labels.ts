import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { field, optional, parseBody, text } from '../http/validation';
import { reply } from '../http/router';
import { attachLabel, createLabel, detachLabel } from '../domain/board-labels';
import { listLabels } from '../domain/label-store';

const labelName = () => field('cardLabel', { trim: true });

export const boardLabelRoutes: RouteModule = (router, ctx) => {
  router.get('/board/labels', (request) => listLabels(ctx.db, requireUser(ctx, request)));

  router.post('/board/labels', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { name: labelName(), color: optional(text({ max: 30, trim: true })) });
    return reply(201, createLabel(ctx, userId, input.name, input.color || null));
  });

  router.post('/board/cards/{card}/labels', (request) => {
    const userId = requireUser(ctx, request);
    const { name } = parseBody(request.body, { name: labelName() });
    return attachLabel(ctx, userId, request.params.card, name);
  });

  router.delete('/board/cards/{card}/labels/{label}', (request) => {
    detachLabel(ctx, requireUser(ctx, request), request.params.card, request.params.label);
    return reply(204);
  });
};
