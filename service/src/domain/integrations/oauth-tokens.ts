import { randomBytes } from 'node:crypto';
import type { Db } from '../../store/database';
import { sql } from '../../store/statements';
import { keyDigest, liveAccess, OAUTH_TOKEN_PREFIX, recordUse, revokeAccessById } from './access-keys';
import { parseScopes, serializeScopes, type Scope } from './scopes';

// An access token lives an hour; the refresh token that renews it lasts as long as the access.
const ACCESS_TOKEN_LIFETIME_MS = 60 * 60_000;
const REFRESH_PREFIX = 'orvel_ort_';

type TokenRow = { token_hash: string; kind: 'access' | 'refresh'; access_id: string; client_id: string; scopes: string; resource: string | null; expires_at: number | null };

export type IssuedTokens = { access_token: string; token_type: 'Bearer'; expires_in: number; refresh_token: string; scope: string };

function insertToken(db: Db, kind: TokenRow['kind'], grant: { accessId: string; clientId: string; scopes: Scope[]; resource: string | null }, expiresAt: number | null): string {
  const token = (kind === 'access' ? OAUTH_TOKEN_PREFIX : REFRESH_PREFIX) + randomBytes(32).toString('base64url');
  sql(db, 'INSERT INTO mcp_oauth_tokens (token_hash, kind, access_id, client_id, scopes, resource, expires_at) VALUES (?, ?, ?, ?, ?, ?, ?)').run(
    keyDigest(token),
    kind,
    grant.accessId,
    grant.clientId,
    serializeScopes(grant.scopes),
    grant.resource,
    expiresAt,
  );
  return token;
}

/** A fresh pair for an access that is still live; undefined when it is not. */
export function issueTokens(db: Db, grant: { accessId: string; clientId: string; scopes?: Scope[]; resource: string | null }): IssuedTokens | undefined {
  const access = liveAccess(db, grant.accessId);
  if (!access) return undefined;
  const scopes = (grant.scopes ?? access.scopes).filter((scope) => access.scopes.includes(scope));
  const now = Date.now();
  const accessEnds = Math.min(now + ACCESS_TOKEN_LIFETIME_MS, access.expiresAt ?? Infinity);
  const bound = { ...grant, scopes };
  return {
    access_token: insertToken(db, 'access', bound, accessEnds),
    token_type: 'Bearer',
    expires_in: Math.max(0, Math.floor((accessEnds - now) / 1000)),
    refresh_token: insertToken(db, 'refresh', bound, access.expiresAt),
    scope: serializeScopes(scopes),
  };
}

const findToken = (db: Db, token: string, kind: TokenRow['kind']) =>
  sql(db, 'SELECT * FROM mcp_oauth_tokens WHERE token_hash = ? AND kind = ?').get(keyDigest(token), kind) as TokenRow | undefined;

const isFresh = (row: TokenRow) => row.expires_at === null || row.expires_at > Date.now();

/** Trades a refresh token for a new pair and spends it; asking for scopes beyond the ones it carries gets nothing. */
export function refreshTokens(db: Db, clientId: string, refreshToken: string, scopes: Scope[] | undefined): IssuedTokens | 'scope' | undefined {
  return db.transaction(() => {
    const row = findToken(db, refreshToken, 'refresh');
    if (!row || row.client_id !== clientId || !isFresh(row)) return undefined;
    const held = parseScopes(row.scopes);
    if (scopes && scopes.some((scope) => !held.includes(scope))) return 'scope';
    sql(db, 'DELETE FROM mcp_oauth_tokens WHERE token_hash = ?').run(row.token_hash);
    return issueTokens(db, { accessId: row.access_id, clientId, scopes: scopes ?? held, resource: row.resource });
  })();
}

export type TokenHolder = { accessId: string; clientId: string; userId: string; scopes: Scope[]; expiresAt: number | null; resource: string | null };

/** Who an access token acts for, with the scopes both it and its access still hold. */
export function authenticateOAuthToken(db: Db, token: string): TokenHolder | undefined {
  if (!token.startsWith(OAUTH_TOKEN_PREFIX)) return undefined;
  const row = findToken(db, token, 'access');
  if (!row || !isFresh(row)) return undefined;
  const access = liveAccess(db, row.access_id);
  if (!access) return undefined;
  recordUse(db, row.access_id);
  return {
    accessId: row.access_id,
    clientId: row.client_id,
    userId: access.userId,
    scopes: parseScopes(row.scopes).filter((scope) => access.scopes.includes(scope)),
    expiresAt: row.expires_at,
    resource: row.resource,
  };
}

/** Forgets a token the agent hands back; one of another agent, or unknown, is left alone. */
export function revokeToken(db: Db, clientId: string, token: string): void {
  sql(db, 'DELETE FROM mcp_oauth_tokens WHERE token_hash = ? AND client_id = ?').run(keyDigest(token), clientId);
}

/** Ends an access whose code was shown twice, and every token issued against it. */
export function endStolenGrant(db: Db, accessId: string): void {
  revokeAccessById(db, accessId);
  sql(db, 'DELETE FROM mcp_oauth_tokens WHERE access_id = ?').run(accessId);
}
