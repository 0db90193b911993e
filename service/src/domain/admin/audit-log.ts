import type { Db } from '../../store/database';
import { sql } from '../../store/statements';

export type AuditRecord = { action: string; reason: string; actorId: string; subjectId?: string | null };

export function recordAudit(db: Db, entry: AuditRecord): void {
  sql(db, 'INSERT INTO admin_audit (action, reason, actor_id, subject_id, created_at) VALUES (?, ?, ?, ?, ?)').run(
    entry.action,
    entry.reason,
    entry.actorId,
    entry.subjectId ?? null,
    new Date().toISOString(),
  );
}

export function listAudit(db: Db, offset: number, limit: number) {
  const results = sql(db, 'SELECT id, action, reason, created_at, actor_id, subject_id FROM admin_audit ORDER BY id DESC LIMIT ? OFFSET ?').all(limit, offset);
  const { total } = sql(db, 'SELECT COUNT(*) AS total FROM admin_audit').get() as { total: number };
  return { results, total };
}
