import { randomBytes, randomUUID } from 'node:crypto';
import type { Db } from '../../store/database';
import { HttpError, notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { createGrant, keyDigest } from './access-keys';
import { clientName } from './oauth-clients';
import { parseScopes, serializeScopes, type Scope } from './scopes';

const REQUEST_LIFETIME_MS = 30 * 60_000;
const CODE_LIFETIME_MS = 10 * 60_000;

type RequestRow = {
  id: string;
  client_id: string;
  redirect_uri: string;
  scopes: string;
  state: string | null;
  code_challenge: string;
  resource: string | null;
  created_at: string;
  decided_at: string | null;
  access_id: string | null;
  code_expires_at: number | null;
  code_used_at: number | null;
};

/** Where an agent may be sent back: https anywhere, plain http only on this machine. */
export function isSafeReturnAddress(address: string): boolean {
  if (!URL.canParse(address)) return false;
  const url = new URL(address);
  if (url.username || url.password) return false;
  if (url.protocol === 'https:') return true;
  return url.protocol === 'http:' && ['127.0.0.1', 'localhost', '[::1]'].includes(url.hostname);
}

export type NewRequest = { clientId: string; redirectUri: string; scopes: Scope[]; state?: string; codeChallenge: string; resource?: string };

/** Records what an agent asks for; the person decides on the consent screen. */
export function createOAuthRequest(db: Db, input: NewRequest): { id: string } {
  const id = randomUUID();
  sql(
    db,
    `INSERT INTO mcp_oauth_consents (id, client_id, redirect_uri, scopes, state, code_challenge, resource, created_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
  ).run(id, input.clientId, input.redirectUri, serializeScopes(input.scopes), input.state ?? null, input.codeChallenge, input.resource ?? null, new Date().toISOString());
  return { id };
}

function openRequest(db: Db, id: string): RequestRow {
  const row = sql(db, 'SELECT * FROM mcp_oauth_consents WHERE id = ?').get(id) as RequestRow | undefined;
  if (!row) throw notFound('Pedido');
  if (row.decided_at) throw new HttpError(409, 'Este pedido já foi decidido.');
  if (Date.parse(row.created_at) + REQUEST_LIFETIME_MS < Date.now()) {
    throw new HttpError(410, 'Este pedido expirou. Peça ao agente para conectar de novo.');
  }
  return row;
}

export function readOAuthRequest(db: Db, id: string) {
  const row = openRequest(db, id);
  return { id: row.id, client_name: clientName(db, row.client_id), redirect_uri: row.redirect_uri, scopes: parseScopes(row.scopes) };
}

function withParams(address: string, params: Record<string, string | null>): string {
  const url = new URL(address);
  for (const [name, value] of Object.entries(params)) if (value !== null) url.searchParams.set(name, value);
  return url.toString();
}

export type Decision = { approve: boolean; scopes: Scope[]; expiresInDays: number | null };

/**
 * Settles a request once. Approval grants only scopes the agent asked for and hands the agent a
 * one-time code for its tokens; refusal sends it back with the standard error.
 */
export function decideOAuthRequest(db: Db, userId: string, id: string, decision: Decision): { redirect_url: string } {
  return db.transaction(() => {
    const row = openRequest(db, id);
    const now = new Date();
    if (!decision.approve) {
      sql(db, 'UPDATE mcp_oauth_consents SET decided_by = ?, decided_at = ? WHERE id = ?').run(userId, now.toISOString(), id);
      return { redirect_url: withParams(row.redirect_uri, { error: 'access_denied', state: row.state }) };
    }
    const asked = new Set(parseScopes(row.scopes));
    const extra = decision.scopes.filter((scope) => !asked.has(scope));
    if (extra.length > 0) {
      throw new HttpError(422, [{ loc: ['body', 'scopes'], msg: `scopes: o agente não pediu ${extra.join(', ')}.`, type: 'value_error' }]);
    }
    const grant = createGrant(db, userId, { name: clientName(db, row.client_id), scopes: decision.scopes, expiresInDays: decision.expiresInDays }, now);
    const code = randomBytes(32).toString('base64url');
    sql(
      db,
      `UPDATE mcp_oauth_consents SET decided_by = ?, decided_at = ?, access_id = ?, code_hash = ?, code_expires_at = ?
       WHERE id = ?`,
    ).run(userId, now.toISOString(), grant.id, keyDigest(code), now.getTime() + CODE_LIFETIME_MS, id);
    return { redirect_url: withParams(row.redirect_uri, { code, state: row.state }) };
  })();
}

const codeRow = (db: Db, clientId: string, code: string) =>
  sql(db, 'SELECT * FROM mcp_oauth_consents WHERE code_hash = ? AND client_id = ?').get(keyDigest(code), clientId) as RequestRow | undefined;

/**
 * The PKCE challenge an unused, fresh code was issued under; a code already spent names the access
 * it opened instead, which the caller ends: the code was copied. Undefined for any other code.
 */
export function challengeOfCode(db: Db, clientId: string, code: string): { challenge: string } | { reused: string } | undefined {
  const row = codeRow(db, clientId, code);
  if (!row || !row.access_id) return undefined;
  if (row.code_used_at !== null) return { reused: row.access_id };
  return (row.code_expires_at ?? 0) > Date.now() ? { challenge: row.code_challenge } : undefined;
}

export type RedeemedCode = { accessId: string; resource: string | null } | { reused: string } | undefined;

/** Spends a code once, for the agent it was issued to and the return address it was asked with. */
export function redeemCode(db: Db, clientId: string, code: string, redirectUri: string | undefined): RedeemedCode {
  return db.transaction((): RedeemedCode => {
    const row = codeRow(db, clientId, code);
    if (!row || !row.access_id) return undefined;
    if (row.code_used_at !== null) return { reused: row.access_id };
    if ((row.code_expires_at ?? 0) <= Date.now() || (redirectUri !== undefined && redirectUri !== row.redirect_uri)) return undefined;
    sql(db, 'UPDATE mcp_oauth_consents SET code_used_at = ? WHERE id = ?').run(Date.now(), row.id);
    return { accessId: row.access_id, resource: row.resource };
  })();
}
