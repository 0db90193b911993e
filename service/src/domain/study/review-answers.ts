import type { ServiceContext } from '../../service-context';
import type { Db } from '../../store/database';
import { HttpError, invalid } from '../../http/http-error';
import { sql } from '../../store/statements';
import { localDay, shiftDay } from '../calendar';
import { awardExp } from '../game-profile';
import { publishStudy } from './study-tracks';
import { isSuspended, ownedReviewItem, reviewItemView, type QuizPayload, type ReviewItemRow } from './review-items';
import { cardColumns, nextCardState, remembered, type Nota } from './review-scheduler';

/** Points for each answered item, and the most review can earn in one day; the scheduling goes on past it. */
export const REVIEW_EXP_PER_ITEM = 1;
export const REVIEW_DAILY_EXP_CAP = 30;

export function reviewExpRemaining(db: Db, userId: string, today = localDay()): number {
  const { earned } = sql(db, 'SELECT COALESCE(SUM(exp_awarded), 0) AS earned FROM study_review_log WHERE user_id = ? AND day = ?').get(userId, today) as {
    earned: number;
  };
  return Math.max(0, REVIEW_DAILY_EXP_CAP - earned);
}

export type ReviewAnswer = { nota?: number; choice?: number };

/**
 * The answer already given to the item's last due instance. Every grade moves the item to a later day, so an
 * item that is not due has been graded: a second grade of it (a double click, a retry after a lost answer)
 * changes nothing and gets this same answer back.
 */
function recordedAnswer(db: Db, row: ReviewItemRow, quiz: boolean) {
  const logged = sql(db, 'SELECT nota, exp_awarded FROM study_review_log WHERE item_id = ? ORDER BY id DESC LIMIT 1').get(row.id) as
    | { nota: Nota; exp_awarded: number }
    | undefined;
  if (!logged) throw new HttpError(409, 'Este item ainda não voltou para a revisão.');
  return {
    ...(quiz ? { correct: remembered(logged.nota) } : {}),
    nota: logged.nota,
    exp_awarded: logged.exp_awarded,
    intervalo_dias: row.scheduled_days,
  };
}

/**
 * Grades one answer (a flashcard by the person's own grade, anything else as a quiz checked here) and schedules
 * the item again. One due item takes one grade: grading an item that is not due answers its recorded grade.
 */
export function answerReviewItem(ctx: ServiceContext, userId: string, itemId: string, answer: ReviewAnswer, now = new Date()) {
  const { db } = ctx;
  const row = ownedReviewItem(db, userId, itemId);
  if (isSuspended(db, row.id)) throw new HttpError(409, 'Este item foi removido da revisão e não recebe mais notas.');
  const flashcard = row.kind === 'flashcard_fact' || row.kind === 'flashcard_relation';
  let nota: Nota;
  let correct: boolean | undefined;
  if (flashcard) {
    if (answer.nota === undefined) throw invalid([{ loc: ['body', 'nota'], msg: 'nota: campo obrigatório.', type: 'missing' }]);
    nota = answer.nota as Nota;
  } else {
    const { options, answer_index: answerIndex } = JSON.parse(row.payload) as QuizPayload;
    if (answer.choice === undefined) throw invalid([{ loc: ['body', 'choice'], msg: 'choice: campo obrigatório.', type: 'missing' }]);
    if (answer.choice >= options.length) throw invalid([{ loc: ['body', 'choice'], msg: 'choice: opção inexistente.', type: 'value_error' }]);
    correct = answer.choice === answerIndex;
    nota = correct ? 3 : 1;
  }
  const today = localDay(now);
  const result = db.transaction(() => {
    if (row.due_on > today) return { recorded: recordedAnswer(db, row, !flashcard) };
    const card = nextCardState(row, nota, now);
    sql(
      db,
      `UPDATE study_review_items SET due_on = ?, due_at = ?, stability = ?, difficulty = ?, scheduled_days = ?, learning_steps = ?,
         reps = ?, lapses = ?, state = ?, last_review = ? WHERE id = ?`,
    ).run(shiftDay(today, card.scheduled_days), ...cardColumns(card), row.id);
    const expAwarded = Math.min(REVIEW_EXP_PER_ITEM, reviewExpRemaining(db, userId, today));
    sql(db, 'INSERT INTO study_review_log (user_id, item_id, day, nota, exp_awarded, reviewed_at) VALUES (?, ?, ?, ?, ?, ?)').run(
      userId,
      row.id,
      today,
      nota,
      expAwarded,
      now.toISOString(),
    );
    return { intervalo_dias: card.scheduled_days, exp_awarded: expAwarded };
  })();
  const view = () => reviewItemView(ownedReviewItem(db, userId, row.id), true);
  if ('recorded' in result) return { ...result.recorded, exp_remaining: reviewExpRemaining(db, userId, today), item: view() };
  if (result.exp_awarded > 0) awardExp(ctx, userId, result.exp_awarded, 'review', 'Revisão espaçada');
  publishStudy(ctx, userId, 'ITEM_REVIEWED', { item_id: row.id, track_id: row.track_id, nota, intervalo_dias: result.intervalo_dias });
  return {
    ...(correct === undefined ? {} : { correct }),
    nota,
    exp_awarded: result.exp_awarded,
    intervalo_dias: result.intervalo_dias,
    exp_remaining: reviewExpRemaining(db, userId, today),
    item: view(),
  };
}
