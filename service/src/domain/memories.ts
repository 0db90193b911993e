import { randomUUID } from 'node:crypto';
import type { ServiceContext } from '../service-context';
import type { Db } from '../store/database';
import { HttpError, notFound } from '../http/http-error';
import { sql } from '../store/statements';
import { decideMemory, type PolicyDecision } from './memory-policy';
import { meaningfulWords, overlapScore } from './word-overlap';

export const MEMORIES_SCHEMA = `
CREATE TABLE IF NOT EXISTS memories (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  memory TEXT NOT NULL,
  memory_type TEXT NOT NULL,
  user_confirmed INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS memories_by_user ON memories(user_id, updated_at);
CREATE TABLE IF NOT EXISTS memory_audit (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id TEXT NOT NULL REFERENCES users(id),
  event TEXT NOT NULL,
  memory_type TEXT NOT NULL,
  reason TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS memory_audit_by_user ON memory_audit(user_id, created_at);
`;

type MemoryRow = { id: string; memory: string; memory_type: string; user_confirmed: number; created_at: string; updated_at: string };

const toMemory = (row: MemoryRow) => ({
  id: row.id,
  memory: row.memory,
  metadata: { memory_type: row.memory_type, user_confirmed: row.user_confirmed === 1 },
  created_at: row.created_at,
  updated_at: row.updated_at,
});
export type Memory = ReturnType<typeof toMemory>;

const COLUMNS = 'id, memory, memory_type, user_confirmed, created_at, updated_at';

export function listMemoryRows(db: Db, userId: string): MemoryRow[] {
  return sql(db, `SELECT ${COLUMNS} FROM memories WHERE user_id = ? ORDER BY updated_at DESC, id`).all(userId) as MemoryRow[];
}

export const listMemories = (db: Db, userId: string) => ({ results: listMemoryRows(db, userId).map(toMemory) });

function readMemoryRow(db: Db, userId: string, id: string): MemoryRow {
  const row = sql(db, `SELECT ${COLUMNS} FROM memories WHERE id = ? AND user_id = ?`).get(id, userId) as MemoryRow | undefined;
  if (!row) throw notFound('Memória');
  return row;
}

export function recordDecision(db: Db, userId: string, decision: PolicyDecision, memoryType: string, at: string): void {
  sql(db, 'INSERT INTO memory_audit (user_id, event, memory_type, reason, created_at) VALUES (?, ?, ?, ?, ?)').run(
    userId,
    decision.event,
    memoryType,
    decision.reason,
    at,
  );
}

/** Writes a memory through the policy, auditing the decision; answers the memory, or null when the policy refused it. */
export function writeMemory(
  db: Db,
  userId: string,
  input: { text: string; memoryType: string; confirmed?: boolean },
  at = new Date().toISOString(),
): Memory | null {
  const decision = decideMemory(input.text, input.memoryType);
  return db.transaction(() => {
    recordDecision(db, userId, decision, input.memoryType, at);
    if (!decision.persist) return null;
    const id = randomUUID();
    sql(db, `INSERT INTO memories (id, user_id, memory, memory_type, user_confirmed, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)`).run(
      id,
      userId,
      input.text,
      input.memoryType,
      input.confirmed ? 1 : 0,
      at,
      at,
    );
    return toMemory(readMemoryRow(db, userId, id));
  })();
}

const refused = (decision: PolicyDecision) =>
  new HttpError(
    422,
    decision.event === 'BLOCKED_SENSITIVE'
      ? 'O texto parece conter um dado sensível e não foi registrado.'
      : 'O texto é curto demais para ser registrado.',
  );

const publish = (ctx: ServiceContext, userId: string, event: string, memoryId: string) =>
  ctx.hub.publish(userId, { event_type: 'MEMORY', event, metadata: { memory_id: memoryId } });

/** A text the person confirmed as theirs: a preference memory, or a clear refusal when the policy blocks it. */
export function confirmStatement(ctx: ServiceContext, userId: string, text: string): Memory {
  const memory = writeMemory(ctx.db, userId, { text, memoryType: 'preference', confirmed: true });
  if (!memory) throw refused(decideMemory(text, 'preference'));
  publish(ctx, userId, 'WRITTEN', memory.id);
  return memory;
}

/**
 * What the person's activity teaches the assistant, through the same policy as every memory: a text
 * already remembered is not written twice, and one the policy refuses is only audited.
 */
export function rememberActivity(ctx: ServiceContext, userId: string, text: string, memoryType: string): Memory | null {
  if (sql(ctx.db, 'SELECT 1 FROM memories WHERE user_id = ? AND memory = ?').get(userId, text)) return null;
  const memory = writeMemory(ctx.db, userId, { text, memoryType });
  if (memory) publish(ctx, userId, 'WRITTEN', memory.id);
  return memory;
}

/** Replaces a memory's text with the person's correction; a correction is held to the policy too. */
export function correctMemory(ctx: ServiceContext, userId: string, id: string, text: string, confirmed: boolean): Memory {
  const row = readMemoryRow(ctx.db, userId, id);
  const decision = decideMemory(text, row.memory_type === 'directive' ? 'directive' : 'preference');
  const at = new Date().toISOString();
  ctx.db.transaction(() => {
    recordDecision(ctx.db, userId, decision, row.memory_type, at);
    if (decision.persist) {
      sql(ctx.db, 'UPDATE memories SET memory = ?, user_confirmed = ?, updated_at = ? WHERE id = ?').run(text, confirmed ? 1 : row.user_confirmed, at, id);
    }
  })();
  if (!decision.persist) throw refused(decision);
  publish(ctx, userId, 'WRITTEN', id);
  return toMemory(readMemoryRow(ctx.db, userId, id));
}

export function deleteMemory(ctx: ServiceContext, userId: string, id: string): void {
  readMemoryRow(ctx.db, userId, id);
  sql(ctx.db, 'DELETE FROM memories WHERE id = ?').run(id);
  publish(ctx, userId, 'DELETED', id);
}

export function searchMemories(db: Db, userId: string, query: string, topK: number) {
  const words = meaningfulWords(query);
  const results = listMemoryRows(db, userId)
    .map((row) => ({ ...toMemory(row), score: Number(overlapScore(words, row.memory).toFixed(4)) }))
    .filter((memory) => memory.score > 0)
    .sort((a, b) => b.score - a.score)
    .slice(0, topK);
  return { results };
}

type AuditRow = { id: number; event: string; memory_type: string; reason: string; created_at: string };

/** The policy's decisions of the last `days` days: totals, per day, written per type, and the latest `limit`. */
export function memoryAudit(db: Db, userId: string, days: number, limit: number, now = new Date()) {
  const since = new Date(now.getTime() - days * 86_400_000).toISOString();
  const rows = sql(db, 'SELECT id, event, memory_type, reason, created_at FROM memory_audit WHERE user_id = ? AND created_at >= ? ORDER BY created_at DESC, id DESC').all(
    userId,
    since,
  ) as AuditRow[];
  const totals = { WRITTEN: 0, BLOCKED_TRIVIAL: 0, BLOCKED_SENSITIVE: 0 } as Record<string, number>;
  const byDay: Record<string, { written: number; blocked_trivial: number; blocked_sensitive: number }> = {};
  const byType: Record<string, number> = {};
  for (const row of rows) {
    totals[row.event] = (totals[row.event] ?? 0) + 1;
    const day = (byDay[row.created_at.slice(0, 10)] ??= { written: 0, blocked_trivial: 0, blocked_sensitive: 0 });
    if (row.event === 'WRITTEN') {
      day.written += 1;
      byType[row.memory_type] = (byType[row.memory_type] ?? 0) + 1;
    } else if (row.event === 'BLOCKED_TRIVIAL') day.blocked_trivial += 1;
    else if (row.event === 'BLOCKED_SENSITIVE') day.blocked_sensitive += 1;
  }
  const recent = rows.slice(0, limit).map((row) => ({
    id: row.id,
    event: row.event,
    metadata: { memory_type: row.memory_type, reason: row.reason },
    created_at: row.created_at,
  }));
  return { totals, by_day: byDay, by_type: byType, recent };
}

/** What the policy would decide for a text, and the context the assistant would then be given; writes nothing. */
export function explainDecision(db: Db, userId: string, text: string, memoryType?: string) {
  const type = memoryType ?? 'conversation';
  const decision = decideMemory(text, type);
  const known = listMemoryRows(db, userId).slice(0, 5).map((row) => `- (${row.memory_type}) ${row.memory}`);
  const lines = decision.persist ? [`- (${type}) ${text}`, ...known] : known;
  return {
    persist: decision.persist,
    reason: decision.reason,
    sensitive_match: decision.sensitive_match,
    context_pack_preview: lines.length > 0 ? `## O que sei sobre você\n${lines.join('\n')}` : '',
  };
}
