import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { HttpError } from '../http/http-error';
import { readMultipartFile } from '../http/multipart-body';
import { reply } from '../http/router';
import { field, parseBody } from '../http/validation';
import { addSource, listSources, MAX_SOURCE_BYTES, removeSource, resumeIndexing, retrySource } from '../domain/study/study-sources';

const WEB_ADDRESS = /^https?:\/\//i;

export const studySourceRoutes: RouteModule = (router, ctx) => {
  resumeIndexing(ctx);
  const base = '/study/tracks/by-id/{track}/sources';

  router.get(base, (request) => listSources(ctx.db, requireUser(ctx, request), request.params.track));

  router.post(base, async (request) => {
    const userId = requireUser(ctx, request);
    const file = await readMultipartFile(request.req, 'file', MAX_SOURCE_BYTES);
    if (file.bytes.length === 0) throw new HttpError(422, 'O arquivo está vazio.');
    const answer = addSource(ctx, userId, request.params.track, {
      title: file.filename,
      kind: 'file',
      contentType: file.mimeType,
      content: file.bytes,
      url: null,
    });
    return reply(201, answer);
  });

  router.post(`${base}/url`, (request) => {
    const userId = requireUser(ctx, request);
    const { url } = parseBody(request.body, { url: field('sourceUrl', { trim: true }) });
    if (!WEB_ADDRESS.test(url) || !URL.canParse(url)) {
      throw new HttpError(422, 'Informe um endereço completo que comece com http:// ou https://.');
    }
    return reply(201, addSource(ctx, userId, request.params.track, { title: url, kind: 'url', contentType: '', content: null, url }));
  });

  router.post(`${base}/{source}/retry`, (request) =>
    retrySource(ctx, requireUser(ctx, request), request.params.track, request.params.source),
  );

  router.delete(`${base}/{source}`, (request) => {
    removeSource(ctx, requireUser(ctx, request), request.params.track, request.params.source);
    return reply(204);
  });
};
