import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { calendarDate, choice, field, listOf, optional, parseBody, text, wholeNumber } from '../http/validation';
import { reply } from '../http/router';
import { DIFFICULTIES } from '../domain/board-cards';
import {
  createProject,
  createProjectGoal,
  createProjectTask,
  linkProjectTask,
  listProjects,
  readProject,
  updateProject,
} from '../domain/projects';

const name = () => field('projectName', { trim: true });
const description = () => field('projectDescription', { trim: true });
const STATUSES = ['ACTIVE', 'PAUSED', 'COMPLETED', 'ARCHIVED'] as const;

export const projectRoutes: RouteModule = (router, ctx) => {
  router.get('/projects', (request) => listProjects(ctx.db, requireUser(ctx, request)));

  router.get('/projects/{project}', (request) => readProject(ctx.db, requireUser(ctx, request), request.params.project));

  router.post('/projects', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { name: name(), description: optional(description()) });
    return reply(201, createProject(ctx, userId, { name: input.name, description: input.description ?? '' }));
  });

  router.patch('/projects/{project}', (request) => {
    const userId = requireUser(ctx, request);
    const patch = parseBody(request.body, { name: optional(name()), description: optional(description()), status: optional(choice(STATUSES)) });
    return updateProject(ctx, userId, request.params.project, patch);
  });

  router.post('/projects/{project}/tasks', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      title: field('taskTitle', { trim: true }),
      difficulty: wholeNumber({ oneOf: DIFFICULTIES }),
      desc: optional(field('cardDescription')),
      due: optional(calendarDate()),
      labels: optional(listOf(text({ min: 1, max: 100, trim: true }), { max: 20 })),
    });
    const task = { ...input, desc: input.desc ?? '', due: input.due ?? null, labels: [...new Set(input.labels ?? [])] };
    return reply(201, createProjectTask(ctx, userId, request.params.project, task));
  });

  router.post('/projects/{project}/tasks/link', (request) => {
    const userId = requireUser(ctx, request);
    const { card_id } = parseBody(request.body, { card_id: text({ min: 1, max: 100 }) });
    return linkProjectTask(ctx, userId, request.params.project, card_id);
  });

  router.post('/projects/{project}/goals', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { title: field('goalTitle', { trim: true }), target_minutes: wholeNumber({ min: 1, max: 1_000_000 }) });
    return reply(201, createProjectGoal(ctx, userId, request.params.project, input));
  });
};
