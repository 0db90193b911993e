import type { Db } from '../store/database';
import type { LiveEvent } from './event-hub';
import { sql } from '../store/statements';

/** The journey's filters, by the event types each one gathers. */
export const EVENT_CATEGORIES = {
  tarefas: ['CARD', 'SPRINT', 'POMODORO', 'MEETING'],
  estudo: ['STUDY'],
  pontos: ['EXP', 'LEVEL', 'RANK', 'CLASS', 'DESAFIO', 'STAMINA', 'PENALTY'],
  rotina: ['QUEST', 'WISH', 'DAILY'],
} as const;
export type EventCategory = keyof typeof EVENT_CATEGORIES;

/**
 * The events the journey tells in words; only these are kept for its feed. Every other event
 * still reaches the live streams, where pages reload on it, but would read as a bare code.
 */
const JOURNEY_EVENTS = new Set([
  'CARD.COMPLETED', 'CARD.CREATED', 'CARD.MOVED', 'CARD.UPDATED', 'CARD.ARCHIVED', 'CARD.DELETED', 'CARD.BULK_UPDATED',
  'SPRINT.FINALIZED',
  'POMODORO.STARTED', 'POMODORO.COMPLETED', 'POMODORO.ABORTED',
  'MEETING.CARDS_CREATED', 'MEETING.PROPOSED', 'MEETING.IGNORED',
  'STUDY.TRACK_CREATED', 'STUDY.LESSON_GENERATED', 'STUDY.LESSON_GENERATED_ON_DEMAND', 'STUDY.LESSON_DELIVERED', 'STUDY.LESSON_ANSWERED',
  'STUDY.LEVEL_UP', 'STUDY.LEVEL_DOWN', 'STUDY.ITEM_REVIEWED', 'STUDY.DOUBT_ANSWERED', 'STUDY.QUESTION_DISPUTED',
  'EXP.GAINED', 'LEVEL.UP', 'RANK.UP', 'CLASS.UP', 'DESAFIO.CONCLUIDO',
  'QUEST.CREATED', 'QUEST.COMPLETED', 'QUEST.RECURRING_CREATED', 'QUEST.RECURRING_DAY_MATERIALIZED', 'QUEST.RECURRING_DAY_COMPLETED',
  'QUEST.RECURRING_PROGRESS', 'QUEST.RECURRING_COMPLETED',
  'WISH.CREATED', 'WISH.PLAN_GENERATED', 'WISH.COMPLETED', 'WISH.DELETED',
  'DAILY.TARGET_MET', 'DAILY.STREAK_BROKEN', 'PENALTY.APPLIED',
]);

export const isJourneyEvent = (event: LiveEvent) => JOURNEY_EVENTS.has(`${event.event_type}.${event.event}`);

export function recordEvent(db: Db, userId: string, event: LiveEvent, at: Date = new Date()): void {
  sql(db, 'INSERT INTO event_log (user_id, event_type, event, metadata, created_at) VALUES (?, ?, ?, ?, ?)').run(
    userId,
    event.event_type,
    event.event,
    JSON.stringify(event.metadata ?? {}),
    at.toISOString(),
  );
}

type Row = { id: number; event_type: string; event: string; metadata: string; created_at: string };

/** The user's events of the last `days` days, newest first; `truncated` when more than `limit` matched. */
export function readRecentEvents(db: Db, userId: string, query: { days: number; limit: number; category?: EventCategory }) {
  const since = new Date(Date.now() - query.days * 86_400_000).toISOString();
  const types: readonly string[] = query.category ? EVENT_CATEGORIES[query.category] : [];
  const typeFilter = types.length ? `AND event_type IN (${types.map(() => '?').join(', ')})` : '';
  const rows = sql(
    db,
    `SELECT id, event_type, event, metadata, created_at FROM event_log
     WHERE user_id = ? AND created_at >= ? ${typeFilter} ORDER BY created_at DESC, id DESC LIMIT ?`,
  ).all(userId, since, ...types, query.limit + 1) as Row[];
  return {
    events: rows.slice(0, query.limit).map((row) => ({ ...row, metadata: JSON.parse(row.metadata) as Record<string, unknown> })),
    partial: [] as string[],
    truncated: rows.length > query.limit,
  };
}
