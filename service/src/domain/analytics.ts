import type { Db } from '../store/database';
import { sql } from '../store/statements';
import { localDay, shiftDay } from './calendar';

export const DOWNLOADS_SCHEMA = `
CREATE TABLE IF NOT EXISTS app_downloads (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  day TEXT NOT NULL,
  platform TEXT NOT NULL,
  version TEXT NOT NULL,
  channel TEXT NOT NULL,
  started INTEGER NOT NULL,
  completed INTEGER NOT NULL,
  requests INTEGER NOT NULL,
  automated INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS app_downloads_by_day ON app_downloads(day);
CREATE TABLE IF NOT EXISTS download_page_views (
  day TEXT NOT NULL,
  automated INTEGER NOT NULL DEFAULT 0,
  views INTEGER NOT NULL,
  PRIMARY KEY (day, automated)
);
`;

const ACTIVITY_DAYS = 30;
const SPRINTS_SHOWN = 8;
const RECURRING_TYPES = ['DAILY', 'WEEKLY'];

type Count = { key: string; n: number };

function notesSummary(db: Db, userId: string, today: string) {
  const totals = sql(db, 'SELECT COUNT(*) AS total, COALESCE(SUM(pinned), 0) AS pinned FROM notes WHERE user_id = ?').get(userId) as { total: number; pinned: number };
  const byCategory = sql(db, 'SELECT category AS key, COUNT(*) AS n FROM notes WHERE user_id = ? GROUP BY category ORDER BY n DESC').all(userId) as Count[];
  const byTag = sql(
    db,
    `SELECT value AS tag, COUNT(*) AS count FROM notes, json_each(notes.tags) WHERE notes.user_id = ? GROUP BY value ORDER BY count DESC, tag`,
  ).all(userId);
  const since = shiftDay(today, -(ACTIVITY_DAYS - 1));
  const created = new Map(
    (sql(db, `SELECT substr(created_at, 1, 10) AS key, COUNT(*) AS n FROM notes WHERE user_id = ? AND created_at >= ? GROUP BY key`).all(userId, since) as Count[]).map(
      (row) => [row.key, row.n],
    ),
  );
  const updated = new Map(
    (
      sql(
        db,
        `SELECT substr(updated_at, 1, 10) AS key, COUNT(*) AS n FROM notes WHERE user_id = ? AND updated_at >= ? AND updated_at <> created_at GROUP BY key`,
      ).all(userId, since) as Count[]
    ).map((row) => [row.key, row.n]),
  );
  const activity = [...new Set([...created.keys(), ...updated.keys()])]
    .sort()
    .map((date) => ({ date, created: created.get(date) ?? 0, updated: updated.get(date) ?? 0 }));
  return {
    total: totals.total,
    pinned_count: totals.pinned,
    by_category: Object.fromEntries(byCategory.map((row) => [row.key, row.n])),
    by_tag: byTag,
    activity,
  };
}

/**
 * One bar per finalised sprint, from the cards it archived, named as the board counts its sprints
 * ("Sprint 3/2026": the sprint's number and the year it closed). A card removed before the sprint
 * closed was never archived by it, so it never counts.
 */
function sprintVelocity(db: Db, userId: string) {
  const rows = sql(
    db,
    `SELECT sprints.finalized_at AS finalized_at, COUNT(cards.id) AS cards, COALESCE(SUM(cards.difficulty), 0) AS points
       FROM sprints LEFT JOIN sprint_cards ON sprint_cards.sprint_id = sprints.id LEFT JOIN cards ON cards.id = sprint_cards.card_id
      WHERE sprints.user_id = ? GROUP BY sprints.id ORDER BY sprints.id`,
  ).all(userId) as { finalized_at: string; cards: number; points: number }[];
  return rows
    .map((row, index) => ({ sprint: `Sprint ${index + 1}/${localDay(new Date(row.finalized_at)).slice(0, 4)}`, points: row.points, cards: row.cards }))
    .slice(-SPRINTS_SHOWN);
}

type CardRow = { title: string; list: string; difficulty: number | null; due: string | null; archived: number };

function boardSummary(db: Db, userId: string, now: Date) {
  const cards = sql(db, 'SELECT title, list, difficulty, due, archived FROM cards WHERE user_id = ?').all(userId) as CardRow[];
  const health = { todo: { cards: 0, points: 0 }, doing: { cards: 0, points: 0 }, done: { cards: 0, points: 0 } };
  const column = { 'To Do': health.todo, Doing: health.doing, Done: health.done } as Record<string, { cards: number; points: number }>;
  const overdue = [];
  for (const card of cards) {
    const points = card.difficulty ?? 0;
    if (card.archived === 1) continue;
    const bucket = column[card.list];
    if (bucket) {
      bucket.cards += 1;
      bucket.points += points;
    }
    if (card.list !== 'Done' && card.due && new Date(card.due).getTime() < now.getTime()) {
      overdue.push({ name: card.title, due: new Date(card.due).toLocaleDateString('pt-BR'), list: card.list, points, _at: card.due });
    }
  }
  const open = health.todo.cards + health.doing.cards + health.done.cards;
  return {
    board_health: health,
    total_cards: open,
    total_points: health.todo.points + health.doing.points + health.done.points,
    sprint_velocity: sprintVelocity(db, userId),
    overdue: overdue.sort((a, b) => a._at.localeCompare(b._at)).map(({ _at, ...card }) => card),
  };
}

type QuestRow = { title: string; quest_type: string; status: string; completed_at: string | null; created_at: string; progress_current: number; progress_total: number; reward_exp: number };

function questsSummary(db: Db, userId: string, today: string) {
  const quests = sql(
    db,
    'SELECT title, quest_type, status, completed_at, created_at, progress_current, progress_total, reward_exp FROM quests WHERE user_id = ? ORDER BY created_at',
  ).all(userId) as QuestRow[];
  if (quests.length === 0) return undefined;
  const completed = quests.filter((quest) => quest.status === 'COMPLETED');
  const byType: Record<string, number> = {};
  for (const quest of quests) byType[quest.quest_type] = (byType[quest.quest_type] ?? 0) + 1;
  const since = shiftDay(today, -(ACTIVITY_DAYS - 1));
  const timeline = new Map<string, { date: string; created: number; completed: number }>();
  const day = (date: string) => timeline.get(date) ?? timeline.set(date, { date, created: 0, completed: 0 }).get(date)!;
  for (const quest of quests) {
    const created = localDay(new Date(quest.created_at));
    if (created >= since) day(created).created += 1;
    if (quest.completed_at) {
      const done = localDay(new Date(quest.completed_at));
      if (done >= since) day(done).completed += 1;
    }
  }
  const recurring = quests.filter((quest) => RECURRING_TYPES.includes(quest.quest_type));
  const sources = sql(
    db,
    `SELECT lower(source) AS source, SUM(amount) AS exp FROM exp_log WHERE user_id = ? AND amount > 0 GROUP BY lower(source) ORDER BY exp DESC`,
  ).all(userId);
  return {
    total_quests: quests.length,
    completion_rate: Math.round((completed.length / quests.length) * 100),
    active_recurring: recurring.filter((quest) => quest.status === 'ACTIVE').length,
    avg_reward: Math.round(quests.reduce((sum, quest) => sum + quest.reward_exp, 0) / quests.length),
    by_type: byType,
    timeline: [...timeline.values()].sort((a, b) => a.date.localeCompare(b.date)),
    recurring_progress: recurring.map((quest) => ({
      title: quest.title,
      current: quest.progress_current,
      total: quest.progress_total,
      progress: quest.progress_total > 0 ? Math.round((quest.progress_current / quest.progress_total) * 100) : 0,
      status: quest.status,
    })),
    exp_sources: sources,
  };
}

/** The progress summary, computed from the account's notes, cards, quests and points. */
export function analyticsSummary(db: Db, userId: string, now = new Date()) {
  const today = localDay(now);
  const quests = questsSummary(db, userId, today);
  return { notes: notesSummary(db, userId, today), trello: boardSummary(db, userId, now), ...(quests ? { quests } : {}) };
}

/** The desktop apps' download figures of the last `days` days. */
export function downloadMetrics(db: Db, days: number, now = new Date()) {
  const since = shiftDay(localDay(now), -(days - 1));
  const rows = sql(
    db,
    `SELECT day, platform, version, channel, SUM(started) AS started, SUM(completed) AS completed, SUM(requests) AS requests, automated
       FROM app_downloads WHERE day >= ? GROUP BY day, platform, version, channel, automated ORDER BY day, platform, version, channel`,
  ).all(since) as { automated: number }[];
  const views = sql(db, 'SELECT automated, SUM(views) AS views FROM download_page_views WHERE day >= ? GROUP BY automated').all(since) as {
    automated: number;
    views: number;
  }[];
  const first = sql(db, 'SELECT MIN(day) AS day FROM app_downloads').get() as { day: string | null };
  return {
    rows: rows.map((row) => ({ ...row, automated: row.automated === 1 })),
    page_views: views.map((row) => ({ views: row.views, automated: row.automated === 1 })),
    tracking_started_at: first.day ? new Date(`${first.day}T00:00:00-03:00`).toISOString() : null,
  };
}
