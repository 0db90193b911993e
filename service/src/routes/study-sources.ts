import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { invalid } from '../http/http-error';
import { readMultipartFile } from '../http/multipart-body';
import { reply } from '../http/router';
import { parseBody, text } from '../http/validation';
import { addSource, listSources, MAX_SOURCE_BYTES, removeSource, resumeIndexing, retrySource } from '../domain/study/study-sources';

const WEB_ADDRESS = /^https?:\/\//i;

export const studySourceRoutes: RouteModule = (router, ctx) => {
  resumeIndexing(ctx);
  const base = '/study/tracks/by-id/{track}/sources';

  router.get(base, (request) => listSources(ctx.db, requireUser(ctx, request), request.params.track));

  router.post(base, async (request) => {
    const userId = requireUser(ctx, request);
    const file = await readMultipartFile(request.req, 'file', MAX_SOURCE_BYTES);
    if (file.bytes.length === 0) throw invalid([{ loc: ['body', 'file'], msg: 'file: o arquivo está vazio.', type: 'value_error' }]);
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
    const { url } = parseBody(request.body, { url: text({ min: 1, max: 2048, trim: true }) });
    if (!WEB_ADDRESS.test(url) || !URL.canParse(url)) {
      throw invalid([{ loc: ['body', 'url'], msg: 'url: informe um endereço http(s) completo.', type: 'url_parsing' }]);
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
