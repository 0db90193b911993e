import type { Router } from '../http/router';
import type { ServiceContext } from '../service-context';
import { reply } from '../http/router';
import { optional, parseBody, text } from '../http/validation';
import { scopeList } from '../domain/integrations/scopes';
import { createOAuthRequest } from '../domain/integrations/oauth-requests';

/** Stands in for an outside agent starting the consent: it opens a request and gets its id. */
export function oauthRequestControl(router: Router, ctx: ServiceContext): void {
  router.post('/test-controls/integrations/oauth-request', ({ body }) => {
    const input = parseBody(body, {
      client_name: text({ min: 1, max: 200, trim: true }),
      redirect_uri: text({ min: 1, max: 2000, trim: true }),
      scopes: scopeList(),
      state: optional(text({ max: 500 })),
    });
    return reply(201, createOAuthRequest(ctx.db, { clientName: input.client_name, redirectUri: input.redirect_uri, scopes: input.scopes, state: input.state }));
  });
}
