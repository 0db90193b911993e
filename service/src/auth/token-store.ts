import { createHash, randomBytes } from 'node:crypto';
import type { Db } from '../store/database';
import { sql } from '../store/statements';

const TOKEN_LIFETIME_MS = 30 * 24 * 60 * 60 * 1000;

// Only a digest of each token is stored, so a copy of the database grants no session.
export const tokenDigest = (token: string) => createHash('sha256').update(token).digest('hex');

export class TokenStore {
  constructor(private readonly db: Db) {}

  issue(userId: string): string {
    const token = randomBytes(32).toString('base64url');
    sql(this.db, 'INSERT INTO tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)')
      .run(tokenDigest(token), userId, Date.now() + TOKEN_LIFETIME_MS);
    return token;
  }

  /** The user id that a still valid token belongs to; a suspended or removed account has none. */
  userFor(digest: string): string | undefined {
    const row = sql(
      this.db,
      `SELECT t.user_id, t.expires_at FROM tokens t LEFT JOIN account_states s ON s.user_id = t.user_id
       WHERE t.token_hash = ? AND COALESCE(s.status, 'active') = 'active'`,
    ).get(digest) as
      | { user_id: string; expires_at: number }
      | undefined;
    return row && row.expires_at > Date.now() ? row.user_id : undefined;
  }

  expire(digest: string): boolean {
    return sql(this.db, 'UPDATE tokens SET expires_at = 0 WHERE token_hash = ?').run(digest).changes > 0;
  }
}
