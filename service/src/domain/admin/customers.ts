import type { Db } from '../../store/database';
import type { ServiceContext } from '../../service-context';
import { findAccount, type Account } from '../../auth/accounts';
import { notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { jobsAbout } from './admin-jobs';
import { revokeAllAccess } from '../integrations/access-keys';

export const CUSTOMER_MODULES = ['study', 'projects'] as const;
export type CustomerModule = (typeof CUSTOMER_MODULES)[number];
const MODULE_COLUMN: Record<CustomerModule, string> = { study: 'module_study', projects: 'module_projects' };

type CustomerRow = Account & { created_at: string; status: string | null };
const SELECT_CUSTOMER = `SELECT u.*, s.status FROM users u LEFT JOIN account_states s ON s.user_id = u.id`;

export const accountStatus = (db: Db, userId: string): string =>
  (sql(db, 'SELECT status FROM account_states WHERE user_id = ?').get(userId) as { status: string } | undefined)?.status ?? 'active';

export function setAccountStatus(db: Db, userId: string, status: string): void {
  sql(db, 'INSERT INTO account_states (user_id, status, changed_at) VALUES (?, ?, ?) ON CONFLICT(user_id) DO UPDATE SET status = excluded.status, changed_at = excluded.changed_at')
    .run(userId, status, new Date().toISOString());
}

export function findCustomer(db: Db, id: string): CustomerRow {
  const row = sql(db, `${SELECT_CUSTOMER} WHERE u.id = ?`).get(id) as CustomerRow | undefined;
  if (!row) throw notFound('Cliente');
  return row;
}

const escapeLike = (text: string) => text.replace(/[\\%_]/g, (mark) => `\\${mark}`);

export function listCustomers(db: Db, query: string, offset: number, limit: number) {
  const pattern = `%${escapeLike(query.trim().toLowerCase())}%`;
  const where = `WHERE lower(u.name) LIKE ? ESCAPE '\\' OR u.email LIKE ? ESCAPE '\\'`;
  const rows = sql(db, `${SELECT_CUSTOMER} ${where} ORDER BY u.created_at DESC, u.rowid DESC LIMIT ? OFFSET ?`).all(pattern, pattern, limit, offset) as CustomerRow[];
  const { total } = sql(db, `SELECT COUNT(*) AS total FROM users u ${where}`).get(pattern, pattern) as { total: number };
  return {
    total,
    results: rows.map((row) => ({ user_id: row.id, name: row.name, email: row.email, status: row.status ?? 'active', created_at: row.created_at })),
  };
}

export const customerModules = (account: Account) => ({ study: account.module_study === 1, projects: account.module_projects === 1 });

export function customerDetail(ctx: ServiceContext, id: string) {
  const row = findCustomer(ctx.db, id);
  return {
    user: { id: row.id, name: row.name, email: row.email, status: row.status ?? 'active', created_at: row.created_at },
    modules: customerModules(row),
    tracks: sql(ctx.db, 'SELECT id, title, level, status FROM study_tracks WHERE user_id = ? ORDER BY created_at').all(id),
    operations: jobsAbout(ctx, id),
  };
}

export function setModule(db: Db, id: string, module: CustomerModule, enabled: boolean) {
  findCustomer(db, id);
  sql(db, `UPDATE users SET ${MODULE_COLUMN[module]} = ? WHERE id = ?`).run(enabled ? 1 : 0, id);
  return customerModules(findAccount(db, id)!);
}

/** Ends every session of the customer, open event streams included, and every access of their agents. */
export function revokeSessions(ctx: ServiceContext, id: string): number {
  const now = Date.now();
  const digests = sql(ctx.db, 'SELECT token_hash FROM tokens WHERE user_id = ? AND expires_at > ?').all(id, now) as { token_hash: string }[];
  sql(ctx.db, 'UPDATE tokens SET expires_at = 0 WHERE user_id = ? AND expires_at > ?').run(id, now);
  for (const { token_hash } of digests) ctx.hub.expireToken(token_hash);
  return digests.length + revokeAllAccess(ctx.db, id);
}
