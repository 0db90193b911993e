import { createHash, randomBytes, randomUUID } from 'node:crypto';
import type { Db } from '../../store/database';
import { notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { parseScopes, serializeScopes, type Scope } from './scopes';
import { OAUTH_SCHEMA } from './oauth-schema';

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
${OAUTH_SCHEMA}`;

const KEY_PREFIX = 'orvel_mcp_';
/** What every token handed to an agent through OAuth starts with, shown in place of a key's prefix. */
export const OAUTH_TOKEN_PREFIX = 'orvel_oat_';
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

function insertAccess(db: Db, userId: string, input: NewAccess, key: string, shownPrefix: string, now: Date) {
  const id = randomUUID();
  const expiresAt = input.expiresInDays === null ? null : new Date(now.getTime() + input.expiresInDays * DAY_MS).toISOString();
  sql(
    db,
    `INSERT INTO mcp_access (id, user_id, name, scopes, key_hash, token_prefix, created_at, expires_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
  ).run(id, userId, input.name, serializeScopes(input.scopes), keyDigest(key), shownPrefix, now.toISOString(), expiresAt);
  return { id, name: input.name, scopes: input.scopes, expires_at: expiresAt };
}

/** Issues a key; the full key leaves the service only in this answer. */
export function createAccess(db: Db, userId: string, input: NewAccess, now = new Date()) {
  const key = KEY_PREFIX + randomBytes(32).toString('base64url');
  return { ...insertAccess(db, userId, input, key, key.slice(0, SHOWN_PREFIX_LENGTH), now), token: key };
}

/**
 * Records an access granted to an agent through OAuth: it holds no key of its own (its stored digest
 * is of a random text no one keeps); the agent's tokens are issued against it and end with it.
 */
export function createGrant(db: Db, userId: string, input: NewAccess, now = new Date()): { id: string } {
  return insertAccess(db, userId, input, randomBytes(32).toString('base64url'), OAUTH_TOKEN_PREFIX, now);
}

/** The owner, scopes and end of an access that is still live, of an account that is active. */
export function liveAccess(db: Db, accessId: string): { userId: string; scopes: Scope[]; expiresAt: number | null } | undefined {
  const row = sql(
    db,
    `SELECT a.* FROM mcp_access a LEFT JOIN account_states s ON s.user_id = a.user_id
     WHERE a.id = ? AND COALESCE(s.status, 'active') = 'active'`,
  ).get(accessId) as AccessRow | undefined;
  if (!row || !isActive(row)) return undefined;
  return { userId: row.user_id, scopes: parseScopes(row.scopes), expiresAt: row.expires_at === null ? null : Date.parse(row.expires_at) };
}

export const recordUse = (db: Db, accessId: string) =>
  sql(db, 'UPDATE mcp_access SET last_used_at = ? WHERE id = ?').run(new Date().toISOString(), accessId);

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

export const revokeAccessById = (db: Db, id: string) =>
  sql(db, 'UPDATE mcp_access SET revoked_at = COALESCE(revoked_at, ?) WHERE id = ?').run(new Date().toISOString(), id);

export function revokeAccess(db: Db, userId: string, id: string): void {
  ownedAccess(db, userId, id);
  revokeAccessById(db, id);
}

/** Revokes every live access of the account: its agents lose their keys at once. */
export function revokeAllAccess(db: Db, userId: string): number {
  const now = new Date().toISOString();
  return sql(db, 'UPDATE mcp_access SET revoked_at = ? WHERE user_id = ? AND revoked_at IS NULL AND (expires_at IS NULL OR expires_at > ?)')
    .run(now, userId, now).changes;
}

export type KeyHolder = { accessId: string; userId: string; scopes: Scope[]; expiresAt: number | null };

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
  recordUse(db, row.id);
  return {
    accessId: row.id,
    userId: row.user_id,
    scopes: parseScopes(row.scopes),
    expiresAt: row.expires_at === null ? null : Date.parse(row.expires_at),
  };
}
