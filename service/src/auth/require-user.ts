import type { RequestContext } from '../http/router';
import type { ServiceContext } from '../service-context';
import { forbidden, unauthorized } from '../http/http-error';
import { tokenDigest } from './token-store';

export function bearerToken(request: Pick<RequestContext, 'req'>): string | undefined {
  const header = request.req.headers.authorization;
  const match = header ? /^Bearer\s+(\S+)$/i.exec(header) : null;
  return match?.[1];
}

/** The signed-in user of a request; a missing, unknown or expired token is a 401. */
export function requireUser(ctx: ServiceContext, request: RequestContext): string {
  const token = bearerToken(request);
  const userId = token ? ctx.tokens.userFor(tokenDigest(token)) : undefined;
  if (!userId) throw unauthorized();
  return userId;
}

/** As requireUser, for paths that name a user: one account never reads another's data. */
export function requirePathUser(ctx: ServiceContext, request: RequestContext): string {
  const userId = requireUser(ctx, request);
  if (request.params.user !== userId) throw forbidden();
  return userId;
}
