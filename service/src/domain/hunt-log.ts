import { randomUUID } from 'node:crypto';
import type { Db } from '../store/database';
import { sql } from '../store/statements';
import { addCardMinutes } from './board-cards';

// What the service remembers of hunts: one row each, RUNNING until completed, aborted or replaced.

/** A new hunt replaces a running one, as the client does. */
export function startHunt(db: Db, userId: string, cardId: string, plannedMinutes: number) {
  const hunt = { hunt_id: randomUUID(), card_id: cardId, planned_minutes: plannedMinutes, started_at: new Date().toISOString() };
  db.transaction(() => {
    sql(db, "UPDATE hunts SET state = 'REPLACED', ended_at = ? WHERE user_id = ? AND state = 'RUNNING'").run(hunt.started_at, userId);
    sql(db, "INSERT INTO hunts (id, user_id, card_id, planned_minutes, started_at, state) VALUES (?, ?, ?, ?, ?, 'RUNNING')").run(
      hunt.hunt_id,
      userId,
      cardId,
      plannedMinutes,
      hunt.started_at,
    );
  })();
  return hunt;
}

/**
 * Logs the minutes on the card and closes the card's running hunt (or records a completed one).
 * A retried seal carries the same session id: its minutes are logged once, and the first answer is repeated.
 */
export function completeHunt(db: Db, userId: string, cardId: string, minutes: number, sessionId?: string) {
  return db.transaction(() => {
    const earlier =
      sessionId === undefined
        ? undefined
        : (sql(db, "SELECT logged_minutes FROM hunts WHERE user_id = ? AND session_id = ? AND state = 'COMPLETED'").get(userId, sessionId) as
            | { logged_minutes: number }
            | undefined);
    if (earlier) return { logged_minutes: earlier.logged_minutes, repeated: true };
    const now = new Date().toISOString();
    const running = sql(db, "SELECT id FROM hunts WHERE user_id = ? AND card_id = ? AND state = 'RUNNING' ORDER BY started_at DESC LIMIT 1").get(
      userId,
      cardId,
    ) as { id: string } | undefined;
    if (running) {
      sql(db, "UPDATE hunts SET state = 'COMPLETED', logged_minutes = ?, session_id = ?, ended_at = ? WHERE id = ?").run(minutes, sessionId ?? null, now, running.id);
    } else {
      sql(
        db,
        `INSERT INTO hunts (id, user_id, card_id, planned_minutes, started_at, state, logged_minutes, session_id, ended_at)
         VALUES (?, ?, ?, ?, ?, 'COMPLETED', ?, ?, ?)`,
      ).run(randomUUID(), userId, cardId, minutes, now, minutes, sessionId ?? null, now);
    }
    addCardMinutes(db, userId, cardId, minutes);
    return { logged_minutes: minutes, repeated: false };
  })();
}

export function abortHunt(db: Db, userId: string, cardId: string): boolean {
  return (
    sql(db, "UPDATE hunts SET state = 'ABORTED', ended_at = ? WHERE user_id = ? AND card_id = ? AND state = 'RUNNING'").run(new Date().toISOString(), userId, cardId)
      .changes > 0
  );
}
