import { randomBytes } from 'node:crypto';
import type { Db } from '../store/database';
import type { ServiceContext } from '../service-context';
import { awardExp, spendStamina, streakDays } from './game-profile';
import { localDay, shiftDay } from './calendar';
import { HttpError, notFound } from '../http/http-error';
import { sql } from '../store/statements';
import { labelsByCard, labelsOfCard, type LabelView } from './label-store';
import { countFinalizedSprints } from './sprints';
import { completeRecurringDay } from './recurring-days';

export const BOARD_COLUMNS = [
  { id: 'to-do', name: 'To Do' },
  { id: 'doing', name: 'Doing' },
  { id: 'done', name: 'Done' },
] as const;
export const COLUMN_NAMES = BOARD_COLUMNS.map((column) => column.name);
export const DONE = 'Done';

export const DIFFICULTIES = [1, 2, 3, 5, 8, 13, 21] as const;
const ENERGY_COST: Record<number, number> = { 1: 5, 2: 8, 3: 13, 5: 21, 8: 34, 13: 55, 21: 89 };
const EXP_PER_DIFFICULTY = 10;

export type CardRow = {
  id: string;
  list: string;
  position: number;
  title: string;
  difficulty: number | null;
  description: string;
  due: string | null;
  minutes: number;
  completed_on: string | null;
};

/** The raw card name carries the difficulty as a leading "(n) ", as the hunts expect. */
const rawCardName = (card: Pick<CardRow, 'title' | 'difficulty'>) =>
  card.difficulty === null ? card.title : `(${card.difficulty}) ${card.title}`;

export function cardView(card: CardRow, labels: LabelView[] = []) {
  return {
    id: card.id,
    title: card.title,
    name: rawCardName(card),
    list: card.list,
    difficulty: card.difficulty,
    desc: card.description,
    due: card.due,
    due_complete: card.list === DONE,
    labels,
    minutes: card.minutes,
  };
}

export function openCards(db: Db, userId: string): CardRow[] {
  return sql(db, 'SELECT * FROM cards WHERE user_id = ? AND archived = 0 ORDER BY position, created_at')
    .all(userId) as CardRow[];
}

export function readBoard(db: Db, userId: string) {
  const cards = openCards(db, userId);
  const labels = labelsByCard(db, userId);
  const columns = BOARD_COLUMNS.map((column) => ({
    id: column.id,
    name: column.name,
    cards: cards.filter((card) => card.list === column.name).map((card) => cardView(card, labels.get(card.id))),
  }));
  // A sprint is always open on this board; whether it has anything to close is the client's count of "Done".
  return { columns, can_finalize_sprint: true };
}

/** Completed cards count even once archived; the week is today and the six days before. */
export function readBoardStats(db: Db, userId: string) {
  const completed = sql(
    db,
    'SELECT COUNT(*) AS total, COALESCE(SUM(completed_on >= ?), 0) AS week FROM cards WHERE user_id = ? AND completed_on IS NOT NULL',
  ).get(shiftDay(localDay(), -6), userId) as { total: number; week: number };
  const hunts = sql(db, "SELECT COALESCE(SUM(logged_minutes), 0) AS minutes FROM hunts WHERE user_id = ? AND state = 'COMPLETED'").get(
    userId,
  ) as { minutes: number };
  return {
    sprints_finalized: countFinalizedSprints(db, userId),
    cards_completed_total: completed.total,
    cards_completed_week: completed.week,
    hunt_minutes_total: hunts.minutes,
    streak_days: streakDays(db, userId),
  };
}

export function findCard(db: Db, userId: string, cardId: string): CardRow {
  const card = sql(db, 'SELECT * FROM cards WHERE id = ? AND user_id = ? AND archived = 0').get(cardId, userId) as
    | CardRow
    | undefined;
  if (!card) throw notFound('Cartão');
  return card;
}

function edgePosition(db: Db, userId: string, list: string, edge: 'top' | 'bottom'): number {
  const row = sql(db, 'SELECT MIN(position) AS low, MAX(position) AS high FROM cards WHERE user_id = ? AND list = ? AND archived = 0')
    .get(userId, list) as { low: number | null; high: number | null };
  return edge === 'top' ? (row.low ?? 1) - 1 : (row.high ?? -1) + 1;
}

export const publishCard = (ctx: ServiceContext, userId: string, event: string, card: CardRow) =>
  ctx.hub.publish(userId, { event_type: 'CARD', event, metadata: { card_id: card.id, title: card.title, list: card.list } });

export function insertCard(
  db: Db,
  userId: string,
  input: { title: string; difficulty: number | null; list: string; desc?: string; due?: string | null },
): CardRow {
  const id = randomBytes(12).toString('hex');
  sql(
    db,
    `INSERT INTO cards (id, user_id, list, position, title, difficulty, description, due, completed_on, created_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  ).run(
    id,
    userId,
    input.list,
    edgePosition(db, userId, input.list, 'top'),
    input.title,
    input.difficulty,
    input.desc ?? '',
    input.due ?? null,
    input.list === DONE ? localDay() : null,
    new Date().toISOString(),
  );
  return findCard(db, userId, id);
}

/** Creating a card costs energy by difficulty; a refusal says what was needed and what is left. */
export function createCard(ctx: ServiceContext, userId: string, input: { title: string; difficulty: number; list: string }) {
  const created = ctx.db.transaction(() => {
    const cost = ENERGY_COST[input.difficulty];
    const energy = spendStamina(ctx.db, userId, cost);
    if (!energy.spent) {
      throw new HttpError(409, {
        reason: 'stamina_insufficient',
        message: 'Energia insuficiente.',
        needed: cost,
        stamina_current: energy.stamina_current,
      });
    }
    return { card: insertCard(ctx.db, userId, input), stamina_current: energy.stamina_current, cost };
  })();
  publishCard(ctx, userId, 'CREATED', created.card);
  ctx.hub.publish(userId, {
    event_type: 'STAMINA',
    event: 'SPENT',
    metadata: { amount: created.cost, stamina_current: created.stamina_current },
  });
  return { card: cardView(created.card), stamina_current: created.stamina_current };
}

export type CardPatch = { title?: string; difficulty?: number; desc?: string; due?: string; clear_due?: boolean };

// A deadline is a calendar date; it ends at 23:59 in São Paulo, as the board shows it.
export const endOfDayInSaoPaulo = (day: string) => new Date(`${day}T23:59:00-03:00`).toISOString();

export function updateCard(ctx: ServiceContext, userId: string, cardId: string, patch: CardPatch) {
  const card = findCard(ctx.db, userId, cardId);
  const due = patch.clear_due ? null : patch.due !== undefined ? endOfDayInSaoPaulo(patch.due) : card.due;
  sql(ctx.db, 'UPDATE cards SET title = ?, difficulty = ?, description = ?, due = ? WHERE id = ?')
    .run(patch.title ?? card.title, patch.difficulty ?? card.difficulty, patch.desc ?? card.description, due, card.id);
  const updated = findCard(ctx.db, userId, cardId);
  publishCard(ctx, userId, 'UPDATED', updated);
  return cardView(updated, labelsOfCard(ctx.db, updated.id));
}

/** The first completion of a day meets its target; the day is told so once. */
function noteDailyTarget(ctx: ServiceContext, userId: string): void {
  const day = localDay();
  const met = sql(ctx.db, 'INSERT OR IGNORE INTO daily_targets (user_id, day) VALUES (?, ?)').run(userId, day).changes > 0;
  if (met) ctx.hub.publish(userId, { event_type: 'DAILY', event: 'TARGET_MET', metadata: { day } });
}

/**
 * Moves a card; entering "Done" completes it, leaving "Done" reopens it. A card's points are paid
 * on its first completion only: taking it out of Done and back in again pays nothing more.
 */
export function moveCard(ctx: ServiceContext, userId: string, cardId: string, list: string, pos: 'top' | 'bottom') {
  const { db } = ctx;
  const card = findCard(db, userId, cardId);
  const completes = list === DONE && card.list !== DONE;
  const completedOn = list === DONE ? (card.completed_on ?? localDay()) : null;
  db.transaction(() => {
    sql(db, 'UPDATE cards SET list = ?, position = ?, completed_on = ? WHERE id = ?').run(
      list,
      edgePosition(db, userId, list, pos),
      completedOn,
      card.id,
    );
    // The completion is told before the points it earned, as the activity feed reads them.
    if (completes) {
      publishCard(ctx, userId, 'COMPLETED', findCard(db, userId, cardId));
      const firstPaid = sql(db, 'INSERT OR IGNORE INTO card_payments (card_id, paid_at) VALUES (?, ?)').run(card.id, new Date().toISOString()).changes > 0;
      if (firstPaid) {
        awardExp(ctx, userId, EXP_PER_DIFFICULTY * (card.difficulty ?? 1), 'CARD_COMPLETED', card.title);
        completeRecurringDay(ctx, userId, card.id);
      }
    }
  })();
  const moved = findCard(db, userId, cardId);
  if (!completes) {
    ctx.hub.publish(userId, { event_type: 'CARD', event: 'MOVED', metadata: { card_id: moved.id, title: moved.title, from_list: card.list, to_list: moved.list } });
  }
  if (completes) noteDailyTarget(ctx, userId);
  return cardView(moved, labelsOfCard(db, moved.id));
}

export function archiveCard(ctx: ServiceContext, userId: string, cardId: string): void {
  const card = findCard(ctx.db, userId, cardId);
  sql(ctx.db, 'UPDATE cards SET archived = 1 WHERE id = ?').run(card.id);
  publishCard(ctx, userId, 'ARCHIVED', card);
}

export function addCardMinutes(db: Db, userId: string, cardId: string, minutes: number): void {
  sql(db, 'UPDATE cards SET minutes = minutes + ? WHERE id = ? AND user_id = ?').run(minutes, cardId, userId);
}
