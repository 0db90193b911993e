import type { ServiceContext } from '../service-context';
import { sql } from '../store/statements';
import { attachLabelByName } from './board-labels';
import { endOfDayInSaoPaulo, insertCard, publishCard } from './board-cards';
import { localDay, shiftDay } from './calendar';
import { awardExp } from './game-profile';
import { listRecurring, type RecurringQuest } from './recurring-quests';

// Each active recurring quest puts its card on the board on every due day, and the day before, so
// the person sees it coming. A day gets one card however often the board is synchronised.

export const RECURRING_DAYS_SCHEMA = `
CREATE TABLE IF NOT EXISTS recurring_days (
  quest_id TEXT NOT NULL REFERENCES recurring_quests(id) ON DELETE CASCADE,
  day TEXT NOT NULL,
  card_id TEXT NOT NULL REFERENCES cards(id),
  completed_at TEXT,
  PRIMARY KEY (quest_id, day)
);
CREATE INDEX IF NOT EXISTS recurring_days_by_card ON recurring_days(card_id);
`;

const WEEKDAYS = ['dom', 'seg', 'ter', 'qua', 'qui', 'sex', 'sab'];
const weekdayOf = (day: string) => new Date(`${day}T12:00:00Z`).getUTCDay();
const daysBetween = (from: string, to: string) => Math.round((Date.parse(`${to}T12:00:00Z`) - Date.parse(`${from}T12:00:00Z`)) / 86_400_000);

/** Custom days name weekdays in Portuguese ("seg", "Quarta"…) or by number, 0 being Sunday. */
function customWeekdays(days: (string | number)[]): Set<number> {
  const normal = (name: string) => name.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase().slice(0, 3);
  return new Set(days.map((day) => (typeof day === 'number' ? day % 7 : WEEKDAYS.indexOf(normal(day)))).filter((day) => day >= 0));
}

export function isDueOn(quest: RecurringQuest, day: string): boolean {
  if (day < quest.start_date || day > quest.end_date) return false;
  const weekday = weekdayOf(day);
  switch (quest.recurrence) {
    case 'DAILY':
      return true;
    case 'WEEKDAY':
      return weekday >= 1 && weekday <= 5;
    case 'WEEKLY':
      return weekday === weekdayOf(quest.start_date);
    case 'BIWEEKLY':
      return daysBetween(quest.start_date, day) % 14 === 0;
    case 'CUSTOM':
      return customWeekdays(quest.custom_days).has(weekday);
    default:
      return false;
  }
}

const labelNames = (labels: string) => labels.split(',').map((name) => name.trim()).filter(Boolean);

/** Puts today's and tomorrow's cards of every active quest on the board; answers how many were new. */
export function materializeRecurringDays(ctx: ServiceContext, userId: string, today = localDay(ctx.options.now())): number {
  const { db } = ctx;
  const made: { quest: RecurringQuest; day: string; cardId: string }[] = [];
  db.transaction(() => {
    for (const quest of listRecurring(db, userId, { status: 'ACTIVE' })) {
      for (const day of [today, shiftDay(today, 1)]) {
        if (!isDueOn(quest, day) || sql(db, 'SELECT 1 FROM recurring_days WHERE quest_id = ? AND day = ?').get(quest.id, day)) continue;
        const card = insertCard(db, userId, { title: quest.card_name_template, difficulty: quest.card_difficulty, list: 'To Do', due: endOfDayInSaoPaulo(day) });
        for (const name of labelNames(quest.card_labels)) attachLabelByName(db, userId, card.id, name.slice(0, 100));
        sql(db, 'INSERT INTO recurring_days (quest_id, day, card_id) VALUES (?, ?, ?)').run(quest.id, day, card.id);
        made.push({ quest, day, cardId: card.id });
      }
    }
  })();
  for (const { quest, day, cardId } of made) {
    const card = sql(db, 'SELECT * FROM cards WHERE id = ?').get(cardId) as Parameters<typeof publishCard>[3];
    publishCard(ctx, userId, 'CREATED', card);
    ctx.hub.publish(userId, { event_type: 'QUEST', event: 'RECURRING_DAY_MATERIALIZED', metadata: { quest_id: quest.id, title: card.title, day, card_id: cardId } });
  }
  return made.length;
}

/** The bonus for doing every day of a quest: a tenth of what its days paid, never less than one day's points. */
const completionBonus = (quest: { reward_exp_per_day: number; progress_total: number }) =>
  Math.max(quest.reward_exp_per_day, Math.round((quest.reward_exp_per_day * quest.progress_total) / 10));

/**
 * A recurring card done for the first time counts its day: progress and the day's points. The day
 * that brings the progress to its total completes the quest and pays its bonus, once.
 */
export function completeRecurringDay(ctx: ServiceContext, userId: string, cardId: string): void {
  const { db } = ctx;
  const row = sql(db, 'SELECT quest_id, day FROM recurring_days WHERE card_id = ? AND completed_at IS NULL').get(cardId) as { quest_id: string; day: string } | undefined;
  if (!row) return;
  const quest = sql(db, 'SELECT title, status, reward_exp_per_day, progress_current, progress_total FROM recurring_quests WHERE id = ? AND user_id = ?').get(row.quest_id, userId) as
    | { title: string; status: string; reward_exp_per_day: number; progress_current: number; progress_total: number }
    | undefined;
  if (!quest) return;
  const progress = Math.min(quest.progress_total, quest.progress_current + 1);
  const finished = quest.progress_current < quest.progress_total && progress >= quest.progress_total;
  sql(db, 'UPDATE recurring_days SET completed_at = ? WHERE quest_id = ? AND day = ?').run(new Date().toISOString(), row.quest_id, row.day);
  sql(db, `UPDATE recurring_quests SET progress_current = ?, status = CASE WHEN ? THEN 'COMPLETED' ELSE status END WHERE id = ?`).run(progress, finished ? 1 : 0, row.quest_id);
  const about = { quest_id: row.quest_id, title: quest.title, day: row.day, progress_current: progress, progress_total: quest.progress_total };
  ctx.hub.publish(userId, { event_type: 'QUEST', event: 'RECURRING_DAY_COMPLETED', metadata: about });
  if (quest.reward_exp_per_day > 0) awardExp(ctx, userId, quest.reward_exp_per_day, 'RECURRING_QUEST_DAY', quest.title);
  if (progress > quest.progress_current) ctx.hub.publish(userId, { event_type: 'QUEST', event: 'RECURRING_PROGRESS', metadata: about });
  if (!finished) return;
  // A quest the person already marked done was told then; its last day still earns the bonus.
  if (quest.status !== 'COMPLETED') ctx.hub.publish(userId, { event_type: 'QUEST', event: 'RECURRING_COMPLETED', metadata: about });
  const bonus = completionBonus(quest);
  if (bonus > 0) awardExp(ctx, userId, bonus, 'RECURRING_QUEST_COMPLETE', quest.title);
}
