import type { Db } from '../store/database';
import type { ServiceContext } from '../service-context';
import { HttpError } from '../http/http-error';
import { sql } from '../store/statements';
import { awardExp } from './game-profile';

// The board always has one sprint open; finalising it files the "Done" cards into its history.
const EXP_PER_FINALIZED_CARD = 5;

export function countFinalizedSprints(db: Db, userId: string): number {
  return (sql(db, 'SELECT COUNT(*) AS n FROM sprints WHERE user_id = ?').get(userId) as { n: number }).n;
}

/** Moves every open "Done" card into the sprint's history and pays the finalisation bonus once. */
export function finalizeSprint(ctx: ServiceContext, userId: string) {
  const { db } = ctx;
  const result = db.transaction(() => {
    const done = sql(db, "SELECT id FROM cards WHERE user_id = ? AND list = 'Done' AND archived = 0").all(userId) as { id: string }[];
    if (done.length === 0) throw new HttpError(409, 'Nenhuma tarefa em Done para finalizar a sprint.');
    const finalizedAt = new Date().toISOString();
    const sprintId = Number(
      sql(db, 'INSERT INTO sprints (user_id, finalized_at, cards_count) VALUES (?, ?, ?)').run(userId, finalizedAt, done.length).lastInsertRowid,
    );
    for (const card of done) {
      sql(db, 'INSERT INTO sprint_cards (sprint_id, card_id) VALUES (?, ?)').run(sprintId, card.id);
      sql(db, 'UPDATE cards SET archived = 1 WHERE id = ?').run(card.id);
    }
    const exp = EXP_PER_FINALIZED_CARD * done.length;
    awardExp(ctx, userId, exp, 'SPRINT_FINALIZED', `Sprint ${countFinalizedSprints(db, userId)}`);
    return { sprint: countFinalizedSprints(db, userId), cards_finalized: done.length, exp_awarded: exp, finalized_at: finalizedAt };
  })();
  ctx.hub.publish(userId, { event_type: 'SPRINT', event: 'FINALIZED', metadata: result });
  return result;
}
