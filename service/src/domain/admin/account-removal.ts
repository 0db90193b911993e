import type { Db } from '../../store/database';
import { registerJobFinisher } from './admin-jobs';
import { setAccountStatus } from './customers';
import { allTables, columnsOf, foreignKeysOf } from './user-tables';

// The account row, its state and the staff records about it stay: the audit must still name it.
const KEPT_TABLES = new Set(['users', 'account_states', 'admin_audit', 'admin_jobs']);

/**
 * Deletes every row that belongs to the user in every area, then the rows left pointing at deleted
 * ones, until nothing dangles. Foreign keys are checked at commit, so a leftover fails the removal.
 */
export function removeAccountData(db: Db, userId: string): void {
  db.pragma('defer_foreign_keys = ON');
  const tables = allTables(db).filter((table) => !KEPT_TABLES.has(table));
  for (const table of tables) {
    if (columnsOf(db, table).includes('user_id')) db.prepare(`DELETE FROM "${table}" WHERE user_id = ?`).run(userId);
  }
  for (let changed = true; changed; ) {
    changed = false;
    for (const table of tables) {
      const keys = foreignKeysOf(db, table);
      for (const key of keys) {
        if (key.table === 'users' || keys.filter((other) => other.id === key.id).length > 1) continue;
        const target = key.to ?? 'rowid';
        const removed = db
          .prepare(`DELETE FROM "${table}" WHERE "${key.from}" IS NOT NULL AND "${key.from}" NOT IN (SELECT "${target}" FROM "${key.table}")`)
          .run().changes;
        changed ||= removed > 0;
      }
    }
  }
  setAccountStatus(db, userId, 'deleted');
}

registerJobFinisher('ACCOUNT_DELETE', (ctx, job) => removeAccountData(ctx.db, job.subject_id));
