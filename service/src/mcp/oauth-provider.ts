import { randomUUID } from 'node:crypto';
import type { OAuthServerProvider, AuthorizationParams } from '@modelcontextprotocol/sdk/server/auth/provider.js';
import type { OAuthRegisteredClientsStore } from '@modelcontextprotocol/sdk/server/auth/clients.js';
import type { AuthInfo } from '@modelcontextprotocol/sdk/server/auth/types.js';
import type { OAuthClientInformationFull } from '@modelcontextprotocol/sdk/shared/auth.js';
import { InvalidClientMetadataError, InvalidGrantError, InvalidScopeError, InvalidTargetError, InvalidTokenError } from '@modelcontextprotocol/sdk/server/auth/errors.js';
import type { Response } from 'express';
import type { Db } from '../store/database';
import { ALL_SCOPES, type Scope } from '../domain/integrations/scopes';
import { authenticateKey } from '../domain/integrations/access-keys';
import { findClient, saveClient, type RegisteredClient } from '../domain/integrations/oauth-clients';
import { challengeOfCode, createOAuthRequest, isSafeReturnAddress, redeemCode } from '../domain/integrations/oauth-requests';
import { authenticateOAuthToken, endStolenGrant, issueTokens, refreshTokens, revokeToken } from '../domain/integrations/oauth-tokens';

// Bearer checks need an end; a key without one is treated as ending a year from each use.
const UNLIMITED_KEY_SECONDS = 365 * 86_400;
// OAuth error descriptions are ASCII by rule; the person never reads them.
const DEAD_CREDENTIAL = 'Chave de acesso ausente, revogada ou expirada.';

export type ProviderSettings = {
  /** The MCP endpoint's address: the only resource its tokens are for. */
  resource: URL;
  /** Where the person approves or refuses, given the request id. */
  consentAddress: (requestId: string) => string;
};

const sameResource = (a: string, b: string) => a.replace(/\/$/, '') === b.replace(/\/$/, '');

function scopesOf(requested: string[] | undefined): Scope[] {
  if (!requested || requested.length === 0) return [...ALL_SCOPES];
  const unknown = requested.filter((scope) => !(ALL_SCOPES as string[]).includes(scope));
  if (unknown.length > 0) throw new InvalidScopeError(`Unknown scope: ${unknown.join(' ')}`);
  return [...new Set(requested as Scope[])].sort();
}

/**
 * The authorization server of the MCP endpoint. Agents register themselves (always as public
 * clients: an agent on someone's machine cannot keep a secret, and PKCE protects its codes), the
 * authorize step hands the person to the app's consent screen, and the codes it issues become
 * tokens bound to the access the person granted.
 */
export class OAuthProvider implements OAuthServerProvider {
  constructor(
    private readonly db: Db,
    private readonly settings: ProviderSettings,
  ) {}

  get clientsStore(): OAuthRegisteredClientsStore {
    return {
      getClient: (clientId) => findClient(this.db, clientId) as OAuthClientInformationFull | undefined,
      registerClient: (client) => {
        const unsafe = client.redirect_uris.find((address) => !isSafeReturnAddress(String(address)));
        if (unsafe) throw new InvalidClientMetadataError(`redirect_uri must be https, or http on this machine: ${unsafe}`);
        const registered = {
          ...client,
          client_id: randomUUID(),
          client_id_issued_at: Math.floor(Date.now() / 1000),
          client_secret: undefined,
          client_secret_expires_at: undefined,
          token_endpoint_auth_method: 'none',
        };
        saveClient(this.db, registered as RegisteredClient);
        return registered as OAuthClientInformationFull;
      },
    };
  }

  private checkResource(resource: URL | undefined): string | null {
    if (!resource) return null;
    if (!sameResource(resource.href, this.settings.resource.href)) throw new InvalidTargetError(`This server serves ${this.settings.resource.href} only`);
    return resource.href;
  }

  async authorize(client: OAuthClientInformationFull, params: AuthorizationParams, res: Response): Promise<void> {
    const { id } = createOAuthRequest(this.db, {
      clientId: client.client_id,
      redirectUri: params.redirectUri,
      scopes: scopesOf(params.scopes),
      state: params.state,
      codeChallenge: params.codeChallenge,
      resource: this.checkResource(params.resource) ?? undefined,
    });
    res.redirect(302, this.settings.consentAddress(id));
  }

  async challengeForAuthorizationCode(client: OAuthClientInformationFull, code: string): Promise<string> {
    const found = challengeOfCode(this.db, client.client_id, code);
    if (found && 'reused' in found) endStolenGrant(this.db, found.reused);
    if (!found || 'reused' in found) throw new InvalidGrantError('Invalid or expired authorization code');
    return found.challenge;
  }

  async exchangeAuthorizationCode(client: OAuthClientInformationFull, code: string, _verifier?: string, redirectUri?: string, resource?: URL) {
    const redeemed = redeemCode(this.db, client.client_id, code, redirectUri);
    if (redeemed && 'reused' in redeemed) endStolenGrant(this.db, redeemed.reused);
    if (!redeemed || 'reused' in redeemed) throw new InvalidGrantError('Invalid or expired authorization code');
    const tokens = issueTokens(this.db, { accessId: redeemed.accessId, clientId: client.client_id, resource: this.checkResource(resource) ?? redeemed.resource });
    if (!tokens) throw new InvalidGrantError('The access was revoked');
    return tokens;
  }

  async exchangeRefreshToken(client: OAuthClientInformationFull, refreshToken: string, scopes?: string[], resource?: URL) {
    this.checkResource(resource);
    const tokens = refreshTokens(this.db, client.client_id, refreshToken, scopes ? scopesOf(scopes) : undefined);
    if (tokens === 'scope') throw new InvalidScopeError('A refresh cannot widen the granted scopes');
    if (!tokens) throw new InvalidGrantError('Invalid, expired or revoked refresh token');
    return tokens;
  }

  /** Both credentials an agent may hold: a key made on the integrations page, or an OAuth access token. */
  async verifyAccessToken(token: string): Promise<AuthInfo> {
    const key = authenticateKey(this.db, token);
    if (key) {
      return {
        token,
        clientId: `key:${key.accessId}`,
        scopes: key.scopes,
        expiresAt: Math.floor((key.expiresAt ?? Date.now() + UNLIMITED_KEY_SECONDS * 1000) / 1000),
        extra: { userId: key.userId },
      };
    }
    const holder = authenticateOAuthToken(this.db, token);
    if (!holder) throw new InvalidTokenError(DEAD_CREDENTIAL);
    return {
      token,
      clientId: holder.clientId,
      scopes: holder.scopes,
      expiresAt: Math.floor((holder.expiresAt ?? Date.now()) / 1000),
      resource: holder.resource ? new URL(holder.resource) : undefined,
      extra: { userId: holder.userId },
    };
  }

  async revokeToken(client: OAuthClientInformationFull, request: { token: string }): Promise<void> {
    revokeToken(this.db, client.client_id, request.token);
  }
}
