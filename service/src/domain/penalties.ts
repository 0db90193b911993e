import { randomUUID } from 'node:crypto';
import type { ServiceContext } from '../service-context';
import type { Db } from '../store/database';
import { localDay, shiftDay } from './calendar';
import { sql } from '../store/statements';

type Row = { id: string; penalty_type: string; triggered_by: string; effects: string; expires_at: string | null };

const DAILY_FAILURE = {
  penalty_type: 'DAILY_FAILURE',
  triggered_by: 'Nenhuma tarefa concluída ontem.',
  effects: { pontos: '-10%' },
  hours: 24,
};

export function insertPenalty(
  db: Db,
  userId: string,
  penalty: { penalty_type: string; triggered_by: string; effects: Record<string, unknown>; expires_at: string | null; for_day?: string },
): void {
  sql(db, 'INSERT INTO penalties (id, user_id, penalty_type, triggered_by, effects, expires_at, for_day, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)')
    .run(randomUUID(), userId, penalty.penalty_type, penalty.triggered_by, JSON.stringify(penalty.effects), penalty.expires_at, penalty.for_day ?? null, new Date().toISOString());
}

/**
 * Judges yesterday once: an account that already existed then and completed no card that day
 * gets a temporary penalty, and its streams hear of it.
 */
export function judgeYesterday(ctx: ServiceContext, userId: string, now = new Date()): void {
  const yesterday = shiftDay(localDay(now), -1);
  const { created_at } = sql(ctx.db, 'SELECT created_at FROM users WHERE id = ?').get(userId) as { created_at: string };
  if (localDay(new Date(created_at)) >= yesterday) return;
  const judged = sql(ctx.db, 'SELECT 1 FROM penalties WHERE user_id = ? AND for_day = ?').get(userId, yesterday);
  const active = sql(ctx.db, 'SELECT 1 FROM cards WHERE user_id = ? AND completed_on = ? LIMIT 1').get(userId, yesterday);
  if (judged || active) return;
  const { hours, ...penalty } = DAILY_FAILURE;
  insertPenalty(ctx.db, userId, { ...penalty, expires_at: new Date(now.getTime() + hours * 3_600_000).toISOString(), for_day: yesterday });
  ctx.hub.publish(userId, { event_type: 'DAILY', event: 'STREAK_BROKEN', metadata: { day: yesterday } });
  ctx.hub.publish(userId, { event_type: 'PENALTY', event: 'APPLIED', metadata: { penalty_type: penalty.penalty_type, day: yesterday } });
}

export function penaltiesInForce(db: Db, userId: string, now = new Date()) {
  const rows = sql(
    db,
    'SELECT id, penalty_type, triggered_by, effects, expires_at FROM penalties WHERE user_id = ? AND (expires_at IS NULL OR expires_at > ?) ORDER BY created_at',
  ).all(userId, now.toISOString()) as Row[];
  return rows.map((row) => ({ ...row, effects: JSON.parse(row.effects) as Record<string, unknown> }));
}
