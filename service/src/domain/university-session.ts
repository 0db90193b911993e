import { createHash } from 'node:crypto';
import type { Db } from '../store/database';
import { HttpError } from '../http/http-error';
import { sql } from '../store/statements';

export const UNIVERSITY_SCHEMA = `
CREATE TABLE IF NOT EXISTS university_sessions (
  user_id TEXT PRIMARY KEY REFERENCES users(id),
  cookie_digest TEXT NOT NULL,
  user_name TEXT NOT NULL,
  expires_at INTEGER NOT NULL
);`;

// The learning environment's session lasts minutes; the person pastes it right before asking.
const SESSION_MS = 30 * 60_000;
const SESSION_VALUE = /^[A-Za-z0-9]{8,200}$/;

/** The value of one cookie in a "name=value; name2=value2" text. */
function cookieValue(cookie: string, name: string): string | undefined {
  for (const part of cookie.split(';')) {
    const [key, ...rest] = part.split('=');
    if (key.trim() === name) return rest.join('=').trim();
  }
  return undefined;
}

/**
 * Checks a pasted session cookie and keeps only its digest: the cookie is a university credential,
 * so it is never stored, echoed or logged in the clear.
 */
export function connectUniversitySession(db: Db, userId: string, cookie: string, now = Date.now()) {
  const session = cookieValue(cookie, 'd2lSessionVal');
  if (!session || !SESSION_VALUE.test(session)) {
    throw new HttpError(400, 'O AVA recusou a sessão: confira o valor de d2lSessionVal.');
  }
  const user = (sql(db, 'SELECT name FROM users WHERE id = ?').get(userId) as { name: string }).name;
  const digest = createHash('sha256').update(cookie).digest('hex');
  sql(
    db,
    `INSERT INTO university_sessions (user_id, cookie_digest, user_name, expires_at) VALUES (?, ?, ?, ?)
     ON CONFLICT(user_id) DO UPDATE SET cookie_digest = excluded.cookie_digest, user_name = excluded.user_name, expires_at = excluded.expires_at`,
  ).run(userId, digest, user, now + SESSION_MS);
  return { user, unique_name: user };
}

export function universitySessionStatus(db: Db, userId: string, now = Date.now()) {
  const row = sql(db, 'SELECT user_name, expires_at FROM university_sessions WHERE user_id = ?').get(userId) as
    | { user_name: string; expires_at: number }
    | undefined;
  if (!row) return { configured: false, valid: false, user: null };
  const valid = row.expires_at > now;
  return { configured: true, valid, user: valid ? row.user_name : null };
}

export function disconnectUniversitySession(db: Db, userId: string): void {
  sql(db, 'DELETE FROM university_sessions WHERE user_id = ?').run(userId);
}
