import { randomBytes, randomUUID } from 'node:crypto';
import type { Db } from '../../store/database';
import { HttpError, notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { createAccess, keyDigest } from './access-keys';
import { parseScopes, serializeScopes, type Scope } from './scopes';

const CODE_LIFETIME_MS = 10 * 60_000;
const NAME_LIMIT = 100;

type RequestRow = {
  id: string;
  client_name: string;
  redirect_uri: string;
  scopes: string;
  state: string | null;
  decided_at: string | null;
};

/** Where an agent may be sent back: https anywhere, plain http only on this machine. */
export function isSafeReturnAddress(address: string): boolean {
  if (!URL.canParse(address)) return false;
  const url = new URL(address);
  if (url.username || url.password) return false;
  if (url.protocol === 'https:') return true;
  return url.protocol === 'http:' && ['127.0.0.1', 'localhost', '[::1]'].includes(url.hostname);
}

export type NewRequest = { clientName: string; redirectUri: string; scopes: Scope[]; state?: string };

export function createOAuthRequest(db: Db, input: NewRequest): { id: string } {
  if (!isSafeReturnAddress(input.redirectUri)) {
    throw new HttpError(422, [{ loc: ['body', 'redirect_uri'], msg: 'redirect_uri: use https ou http local.', type: 'value_error' }]);
  }
  const id = randomUUID();
  sql(db, 'INSERT INTO mcp_oauth_requests (id, client_name, redirect_uri, scopes, state, created_at) VALUES (?, ?, ?, ?, ?, ?)').run(
    id,
    input.clientName,
    input.redirectUri,
    serializeScopes(input.scopes),
    input.state ?? null,
    new Date().toISOString(),
  );
  return { id };
}

function openRequest(db: Db, id: string): RequestRow {
  const row = sql(db, 'SELECT * FROM mcp_oauth_requests WHERE id = ?').get(id) as RequestRow | undefined;
  if (!row) throw notFound('Pedido');
  if (row.decided_at) throw new HttpError(409, 'Este pedido já foi decidido.');
  return row;
}

export function readOAuthRequest(db: Db, id: string) {
  const row = openRequest(db, id);
  return { id: row.id, client_name: row.client_name, redirect_uri: row.redirect_uri, scopes: parseScopes(row.scopes) };
}

function withParams(address: string, params: Record<string, string | null>): string {
  const url = new URL(address);
  for (const [name, value] of Object.entries(params)) if (value !== null) url.searchParams.set(name, value);
  return url.toString();
}

export type Decision = { approve: boolean; scopes: Scope[]; expiresInDays: number | null };

/**
 * Settles a request once. Approval grants only scopes the agent asked for and hands the agent a
 * one-time code for its key; refusal sends it back with the standard error.
 */
export function decideOAuthRequest(db: Db, userId: string, id: string, decision: Decision): { redirect_url: string } {
  return db.transaction(() => {
    const row = openRequest(db, id);
    const now = new Date();
    if (!decision.approve) {
      sql(db, 'UPDATE mcp_oauth_requests SET decided_by = ?, decided_at = ? WHERE id = ?').run(userId, now.toISOString(), id);
      return { redirect_url: withParams(row.redirect_uri, { error: 'access_denied', state: row.state }) };
    }
    const asked = new Set(parseScopes(row.scopes));
    const extra = decision.scopes.filter((scope) => !asked.has(scope));
    if (extra.length > 0) {
      throw new HttpError(422, [{ loc: ['body', 'scopes'], msg: `scopes: o agente não pediu ${extra.join(', ')}.`, type: 'value_error' }]);
    }
    const access = createAccess(db, userId, {
      name: row.client_name.slice(0, NAME_LIMIT),
      scopes: decision.scopes,
      expiresInDays: decision.expiresInDays,
    }, now);
    const code = randomBytes(24).toString('base64url');
    sql(
      db,
      `UPDATE mcp_oauth_requests SET decided_by = ?, decided_at = ?, access_id = ?, code_hash = ?, code_expires_at = ?
       WHERE id = ?`,
    ).run(userId, now.toISOString(), access.id, keyDigest(code), now.getTime() + CODE_LIFETIME_MS, id);
    pendingKeys.set(keyDigest(code), access.token);
    return { redirect_url: withParams(row.redirect_uri, { code, state: row.state }) };
  })();
}

// The issued key waits in memory only until the agent exchanges its code, so it is never stored.
const pendingKeys = new Map<string, string>();

/** Trades a fresh one-time code for the agent's key. */
export function exchangeCode(db: Db, code: string): { access_token: string; token_type: 'Bearer' } {
  const digest = keyDigest(code);
  const row = sql(db, 'SELECT id, code_expires_at FROM mcp_oauth_requests WHERE code_hash = ?').get(digest) as
    | { id: string; code_expires_at: number }
    | undefined;
  const key = pendingKeys.get(digest);
  pendingKeys.delete(digest);
  if (row) sql(db, 'UPDATE mcp_oauth_requests SET code_hash = NULL WHERE id = ?').run(row.id);
  if (!row || !key || row.code_expires_at < Date.now()) throw new HttpError(400, 'Código inválido ou expirado.');
  return { access_token: key, token_type: 'Bearer' };
}
