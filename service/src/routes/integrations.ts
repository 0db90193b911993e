import type { RouteModule } from './route-module';
import type { RequestContext } from '../http/router';
import { reply } from '../http/router';
import { requireUser } from '../auth/require-user';
import { field, flag, parseBody, parseValue, wholeNumber } from '../http/validation';
import { scopeList } from '../domain/integrations/scopes';
import { createAccess, listAccess, revokeAccess, updateAccess } from '../domain/integrations/access-keys';
import { decideOAuthRequest, readOAuthRequest } from '../domain/integrations/oauth-requests';
import { MCP_PATH } from '../mcp/agent-endpoint';

const NAME = () => field('accessName', { trim: true });

/** null means no limit; a missing field means the usual 90 days. */
function expiryDays(body: unknown): number | null {
  const value = (body as { expires_in_days?: unknown } | null)?.expires_in_days;
  if (value === null) return null;
  if (value === undefined) return 90;
  return parseValue(value, wholeNumber({ min: 1, max: 3650 }), ['body', 'expires_in_days']);
}

function endpointAddress(request: RequestContext): string {
  const host = request.req.headers.host ?? '127.0.0.1';
  return `http://${host}${MCP_PATH}`;
}

export const integrationRoutes: RouteModule = (router, ctx) => {
  router.get('/integrations/mcp', (request) => listAccess(ctx.db, requireUser(ctx, request)));

  router.get('/integrations/mcp/config', (request) => {
    requireUser(ctx, request);
    return { url: endpointAddress(request) };
  });

  router.post('/integrations/mcp', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { name: NAME(), scopes: scopeList() });
    return reply(201, createAccess(ctx.db, userId, { ...input, expiresInDays: expiryDays(request.body) }));
  });

  router.patch('/integrations/mcp/{id}', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { name: NAME(), scopes: scopeList() });
    return updateAccess(ctx.db, userId, request.params.id, input);
  });

  router.delete('/integrations/mcp/{id}', (request) => {
    revokeAccess(ctx.db, requireUser(ctx, request), request.params.id);
    return reply(204);
  });

  router.get('/integrations/mcp/oauth/requests/{id}', (request) => {
    requireUser(ctx, request);
    return readOAuthRequest(ctx.db, request.params.id);
  });

  router.post('/integrations/mcp/oauth/requests/{id}/decision', (request) => {
    const userId = requireUser(ctx, request);
    const { approve } = parseBody(request.body, { approve: flag() });
    // A refusal needs no scopes; an approval must name at least one.
    const scopes = approve ? parseBody(request.body, { scopes: scopeList() }).scopes : [];
    const expiresInDays = approve ? expiryDays(request.body) : null;
    return decideOAuthRequest(ctx.db, userId, request.params.id, { approve, scopes, expiresInDays });
  });
};
