import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { choice, field, flag, optional, parseBody, type Rule } from '../http/validation';
import { reply } from '../http/router';
import {
  categorySummary,
  createNote,
  deleteNote,
  listNotes,
  NOTE_CATEGORIES,
  readNote,
  tagSummary,
  updateNote,
} from '../domain/notes';

const MAX_TAGS = 50;

/** A list of at most MAX_TAGS texts of up to 60 characters each. */
const tagList = (): Rule<string[]> => ({
  optional: false,
  check(value) {
    if (!Array.isArray(value) || value.length > MAX_TAGS) return { ok: false, msg: `deve ser uma lista de até ${MAX_TAGS} textos.`, type: 'list_type' };
    if (!value.every((tag) => typeof tag === 'string' && tag.trim().length <= 60)) {
      return { ok: false, msg: 'cada tag deve ser um texto de até 60 caracteres.', type: 'string_type' };
    }
    return { ok: true, value: value as string[] };
  },
});

const noteShape = () => ({
  title: optional(field('noteTitle', { trim: true })),
  content: optional(field('noteContent', { trim: true })),
  tags: optional(tagList()),
  category: optional(choice(NOTE_CATEGORIES)),
  pinned: optional(flag()),
});

export const notesRoutes: RouteModule = (router, ctx) => {
  router.get('/notes', (request) => {
    const pinned = request.query.get('pinned');
    return listNotes(ctx.db, requireUser(ctx, request), {
      q: request.query.get('q')?.trim() || undefined,
      tag: request.query.get('tag') || undefined,
      category: request.query.get('category') || undefined,
      pinned: pinned === null || pinned === '' ? undefined : pinned === 'true',
    });
  });

  router.get('/notes/tags', (request) => tagSummary(ctx.db, requireUser(ctx, request)));
  router.get('/notes/categories', (request) => categorySummary(ctx.db, requireUser(ctx, request)));
  router.get('/notes/{id}', (request) => readNote(ctx.db, requireUser(ctx, request), request.params.id));

  router.post('/notes', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, noteShape());
    const note = createNote(ctx, userId, {
      title: input.title || 'Sem título',
      content: input.content ?? '',
      tags: input.tags ?? [],
      category: input.category ?? 'geral',
      pinned: input.pinned ?? false,
    });
    return reply(201, note);
  });

  router.put('/notes/{id}', (request) => {
    const userId = requireUser(ctx, request);
    const patch = parseBody(request.body, noteShape());
    const fields = Object.fromEntries(Object.entries(patch).filter(([, value]) => value !== undefined));
    if (fields.title === '') fields.title = 'Sem título';
    return updateNote(ctx, userId, request.params.id, fields);
  });

  router.delete('/notes/{id}', (request) => {
    deleteNote(ctx, requireUser(ctx, request), request.params.id);
    return reply(204);
  });
};
