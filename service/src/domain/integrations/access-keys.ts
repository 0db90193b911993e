import { createHash, randomBytes, randomUUID } from 'node:crypto';
import type { Db } from '../../store/database';
import { notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { parseScopes, serializeScopes, type Scope } from './scopes';

export const INTEGRATIONS_SCHEMA = `
CREATE TABLE IF NOT EXISTS mcp_access (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  name TEXT NOT NULL,
  scopes TEXT NOT NULL,
  key_hash TEXT NOT NULL UNIQUE,
  token_prefix TEXT NOT NULL,
  created_at TEXT NOT NULL,
  expires_at TEXT,
  last_used_at TEXT,
  revoked_at TEXT
);
CREATE INDEX IF NOT EXISTS mcp_access_by_user ON mcp_access(user_id, created_at);
CREATE TABLE IF NOT EXISTS mcp_oauth_requests (
  id TEXT PRIMARY KEY,
  client_name TEXT NOT NULL,
  redirect_uri TEXT NOT NULL,
  scopes TEXT NOT NULL,
  state TEXT,
  created_at TEXT NOT NULL,
  decided_by TEXT REFERENCES users(id),
  decided_at TEXT,
  access_id TEXT REFERENCES mcp_access(id),
  code_hash TEXT UNIQUE,
  code_expires_at INTEGER
);
`;

const KEY_PREFIX = 'orvel_mcp_';
const SHOWN_PREFIX_LENGTH = KEY_PREFIX.length + 6;
const DAY_MS = 86_400_000;

// Keys are random and long, so a plain digest is enough: a copy of the database grants no access.
export const keyDigest = (key: string) => createHash('sha256').update(key).digest('hex');

type AccessRow = {
  id: string;
  user_id: string;
  name: string;
  scopes: string;
  token_prefix: string;
  created_at: string;
  expires_at: string | null;
  last_used_at: string | null;
  revoked_at: string | null;
};

const isActive = (row: AccessRow, now = Date.now()) =>
  row.revoked_at === null && (row.expires_at === null || Date.parse(row.expires_at) > now);

function accessView(row: AccessRow) {
  return {
    id: row.id,
    name: row.name,
    scopes: parseScopes(row.scopes),
    active: isActive(row),
    created_at: row.created_at,
    revoked_at: row.revoked_at,
    expires_at: row.expires_at,
    last_used_at: row.last_used_at,
    token_prefix: row.token_prefix,
  };
}

export function listAccess(db: Db, userId: string) {
  const rows = sql(db, 'SELECT * FROM mcp_access WHERE user_id = ? ORDER BY created_at DESC, rowid DESC').all(userId) as AccessRow[];
  return rows.map(accessView);
}

export type NewAccess = { name: string; scopes: Scope[]; expiresInDays: number | null };

/** Issues a key; the full key leaves the service only in this answer. */
export function createAccess(db: Db, userId: string, input: NewAccess, now = new Date()) {
  const key = KEY_PREFIX + randomBytes(32).toString('base64url');
  const id = randomUUID();
  const expiresAt = input.expiresInDays === null ? null : new Date(now.getTime() + input.expiresInDays * DAY_MS).toISOString();
  sql(
    db,
    `INSERT INTO mcp_access (id, user_id, name, scopes, key_hash, token_prefix, created_at, expires_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
  ).run(id, userId, input.name, serializeScopes(input.scopes), keyDigest(key), key.slice(0, SHOWN_PREFIX_LENGTH), now.toISOString(), expiresAt);
  return { id, name: input.name, scopes: input.scopes, expires_at: expiresAt, token: key };
}

function ownedAccess(db: Db, userId: string, id: string): AccessRow {
  const row = sql(db, 'SELECT * FROM mcp_access WHERE id = ? AND user_id = ?').get(id, userId) as AccessRow | undefined;
  if (!row) throw notFound('Acesso');
  return row;
}

/** Renames and re-scopes an access; a revoked or expired one stays as it was. */
export function updateAccess(db: Db, userId: string, id: string, patch: { name: string; scopes: Scope[] }) {
  const row = ownedAccess(db, userId, id);
  if (!isActive(row)) return { updated: false };
  sql(db, 'UPDATE mcp_access SET name = ?, scopes = ? WHERE id = ?').run(patch.name, serializeScopes(patch.scopes), id);
  return { updated: true };
}

export function revokeAccess(db: Db, userId: string, id: string): void {
  ownedAccess(db, userId, id);
  sql(db, 'UPDATE mcp_access SET revoked_at = COALESCE(revoked_at, ?) WHERE id = ?').run(new Date().toISOString(), id);
}

/** Revokes every live access of the account: its agents lose their keys at once. */
export function revokeAllAccess(db: Db, userId: string): number {
  const now = new Date().toISOString();
  return sql(db, 'UPDATE mcp_access SET revoked_at = ? WHERE user_id = ? AND revoked_at IS NULL AND (expires_at IS NULL OR expires_at > ?)')
    .run(now, userId, now).changes;
}

export type KeyHolder = { accessId: string; userId: string; scopes: Scope[] };

/**
 * The owner and scopes of a live key (recording its use); undefined for unknown, revoked or expired
 * keys, and for keys of an account that is suspended or removed.
 */
export function authenticateKey(db: Db, key: string): KeyHolder | undefined {
  if (!key.startsWith(KEY_PREFIX)) return undefined;
  const row = sql(
    db,
    `SELECT a.* FROM mcp_access a LEFT JOIN account_states s ON s.user_id = a.user_id
     WHERE a.key_hash = ? AND COALESCE(s.status, 'active') = 'active'`,
  ).get(keyDigest(key)) as AccessRow | undefined;
  if (!row || !isActive(row)) return undefined;
  sql(db, 'UPDATE mcp_access SET last_used_at = ? WHERE id = ?').run(new Date().toISOString(), row.id);
  return { accessId: row.id, userId: row.user_id, scopes: parseScopes(row.scopes) };
}
