import type { IncomingMessage, ServerResponse } from 'node:http';
import express from 'express';
import { mcpAuthRouter, getOAuthProtectedResourceMetadataUrl } from '@modelcontextprotocol/sdk/server/auth/router.js';
import { metadataHandler } from '@modelcontextprotocol/sdk/server/auth/handlers/metadata.js';
import { requireBearerAuth } from '@modelcontextprotocol/sdk/server/auth/middleware/bearerAuth.js';
import type { ServiceContext } from '../service-context';
import { ALL_SCOPES } from '../domain/integrations/scopes';
import { handleAgentRequest, MCP_PATH } from './agent-endpoint';
import { OAuthProvider } from './oauth-provider';

/** The paths of the authorization server and its discovery documents, all at the service's root. */
const OAUTH_PATHS = new Set(['/authorize', '/token', '/register', '/revoke']);
export const isOAuthPath = (pathname: string) => OAUTH_PATHS.has(pathname) || pathname.startsWith('/.well-known/oauth-');

export type AgentApp = (req: IncomingMessage, res: ServerResponse) => void;

/**
 * The MCP endpoint and the OAuth 2.1 authorization server in front of it, at the service's own
 * address. The authorize step sends the person to the app's consent screen at `appOrigin`.
 */
export function agentApp(ctx: ServiceContext, serviceOrigin: string, appOrigin: string): AgentApp {
  const issuer = new URL(serviceOrigin);
  const resource = new URL(MCP_PATH, serviceOrigin);
  const provider = new OAuthProvider(ctx.db, {
    resource,
    consentAddress: (requestId) => `${appOrigin}/#/integrations/authorize?request=${encodeURIComponent(requestId)}`,
  });
  const scopesSupported = [...ALL_SCOPES];
  const resourceName = 'orvel';
  const app = express();
  app.disable('x-powered-by');
  app.use(mcpAuthRouter({ provider, issuerUrl: issuer, resourceServerUrl: resource, scopesSupported, resourceName }));
  // Older clients look for the resource's document at the root as well as under its path.
  app.use('/.well-known/oauth-protected-resource', metadataHandler({
    resource: resource.href,
    authorization_servers: [issuer.href],
    scopes_supported: scopesSupported,
    resource_name: resourceName,
  }));
  const bearer = requireBearerAuth({ verifier: provider, resourceMetadataUrl: getOAuthProtectedResourceMetadataUrl(resource) });
  app.all(MCP_PATH, bearer, (req, res, next) => {
    const auth = (req as { auth?: { scopes: string[]; extra?: { userId?: unknown } } }).auth;
    handleAgentRequest(ctx, req, res, { userId: String(auth?.extra?.userId), scopes: auth?.scopes ?? [] }).catch(next);
  });
  // Answers in the service's own shape, never express's HTML pages (which would show a stack).
  app.use((_req: express.Request, res: express.Response) => void res.status(404).json({ detail: 'Not Found' }));
  app.use((error: unknown, _req: express.Request, res: express.Response, _next: express.NextFunction) => {
    console.error(error);
    if (!res.headersSent) res.status(500).json({ detail: 'Internal Server Error' });
    else res.end();
  });
  return app;
}
