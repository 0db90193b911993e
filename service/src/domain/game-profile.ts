import type { Db } from '../store/database';
import type { ServiceContext } from '../service-context';
import { consecutiveDays } from './calendar';
import { sql } from '../store/statements';

const STAMINA_MAX = 120;
const STAMINA_REGEN_MS = 60_000; // one point a minute

type ProfileRow = { level: number; exp: number; stamina: number; stamina_max: number; stamina_at: number };

export const expToNext = (level: number) => 100 * level;

const RANKS: [minLevel: number, rank: string][] = [[50, 'S'], [35, 'A'], [20, 'B'], [10, 'C'], [5, 'D'], [1, 'E']];
export const rankFor = (level: number) => RANKS.find(([minLevel]) => level >= minLevel)?.[1] ?? 'E';

// The class climbs with the rank, and beyond the last rank one class remains to reach.
const SUPREME_CLASS_LEVEL = 100;
export const classFor = (level: number) => (level >= SUPREME_CLASS_LEVEL ? 'SHADOW_MONARCH' : `HUNTER_${rankFor(level)}`);

export function createGameProfile(db: Db, userId: string): void {
  sql(db, 'INSERT INTO game_profiles (user_id, stamina, stamina_max, stamina_at) VALUES (?, ?, ?, ?)').run(
    userId,
    STAMINA_MAX,
    STAMINA_MAX,
    Date.now(),
  );
}

function profileRow(db: Db, userId: string): ProfileRow {
  return sql(db, 'SELECT level, exp, stamina, stamina_max, stamina_at FROM game_profiles WHERE user_id = ?').get(userId) as ProfileRow;
}

const staminaNow = (row: ProfileRow, now: number) =>
  Math.min(row.stamina_max, row.stamina + Math.floor(Math.max(0, now - row.stamina_at) / STAMINA_REGEN_MS));

/** Consecutive days, ending today or yesterday, on which at least one card was completed. */
export function streakDays(db: Db, userId: string): number {
  const days = sql(db, 'SELECT DISTINCT completed_on AS day FROM cards WHERE user_id = ? AND completed_on IS NOT NULL ORDER BY day DESC LIMIT 400')
    .all(userId) as { day: string }[];
  return consecutiveDays(days.map((row) => row.day));
}

export function readGameProfile(db: Db, userId: string) {
  const row = profileRow(db, userId);
  return {
    user_id: userId,
    level: row.level,
    rank: rankFor(row.level),
    player_class: classFor(row.level),
    exp: row.exp,
    exp_to_next: expToNext(row.level),
    streak_days: streakDays(db, userId),
    stamina_current: staminaNow(row, Date.now()),
    stamina_max: row.stamina_max,
  };
}

/** Spends energy when there is enough; answers the energy left (or available, when refused). */
export function spendStamina(db: Db, userId: string, cost: number): { spent: boolean; stamina_current: number } {
  const now = Date.now();
  const current = staminaNow(profileRow(db, userId), now);
  if (current < cost) return { spent: false, stamina_current: current };
  sql(db, 'UPDATE game_profiles SET stamina = ?, stamina_at = ? WHERE user_id = ?').run(current - cost, now, userId);
  return { spent: true, stamina_current: current - cost };
}

/** Adds points, levelling up as often as they allow, and tells the user's streams. */
export function awardExp(ctx: ServiceContext, userId: string, amount: number, source: string, sourceDetail: string): void {
  const { db, hub } = ctx;
  const before = profileRow(db, userId);
  let { level, exp } = before;
  exp += amount;
  while (exp >= expToNext(level)) {
    exp -= expToNext(level);
    level += 1;
  }
  sql(db, 'UPDATE game_profiles SET level = ?, exp = ? WHERE user_id = ?').run(level, exp, userId);
  sql(db, 'INSERT INTO exp_log (user_id, amount, source, source_detail, created_at) VALUES (?, ?, ?, ?, ?)').run(
    userId,
    amount,
    source,
    sourceDetail,
    new Date().toISOString(),
  );
  hub.publish(userId, { event_type: 'EXP', event: 'GAINED', metadata: { amount, source, source_detail: sourceDetail } });
  if (level > before.level) {
    hub.publish(userId, { event_type: 'LEVEL', event: 'UP', metadata: { from_level: before.level, to_level: level } });
    if (rankFor(level) !== rankFor(before.level)) {
      hub.publish(userId, { event_type: 'RANK', event: 'UP', metadata: { to_rank: rankFor(level) } });
    }
    if (classFor(level) !== classFor(before.level)) {
      hub.publish(userId, { event_type: 'CLASS', event: 'UP', metadata: { from_class: classFor(before.level), to_class: classFor(level) } });
    }
  }
}
