import type { ServiceContext } from '../../service-context';
import { sql } from '../../store/statements';
import { localDay } from '../calendar';
import { startGeneration } from './lesson-generation';

// Every active track gets one lesson a day, written at 7 o'clock. The check runs on the service's
// own timer and on a sync; whenever it runs after 7, a track still owed today's lesson gets it, so
// a service that was down catches up on the current day only, never on the days it missed.

export const DAILY_LESSONS_SCHEMA = `
CREATE TABLE IF NOT EXISTS study_daily_lessons (
  track_id TEXT NOT NULL REFERENCES study_tracks(id),
  day TEXT NOT NULL,
  operation_id TEXT NOT NULL REFERENCES study_operations(id),
  PRIMARY KEY (track_id, day)
);
CREATE INDEX IF NOT EXISTS study_daily_lessons_by_operation ON study_daily_lessons(operation_id);
`;

export const DAILY_LESSON_HOUR = 7;

/**
 * A track is owed the day's lesson when it was already on at 7 that day, is still on, belongs to an
 * account that may study, and has neither a lesson of that day nor a preparation under way. Sources
 * still being read hold the lesson back until they are ready, as a person's own request would be.
 */
const OWED_TRACKS = `
SELECT t.id, t.user_id FROM study_tracks t
JOIN users u ON u.id = t.user_id AND u.module_study = 1
LEFT JOIN account_states s ON s.user_id = t.user_id
WHERE t.status = 'ACTIVE' AND t.created_at < ? AND COALESCE(s.status, 'active') = 'active' AND (? IS NULL OR t.user_id = ?)
  AND NOT EXISTS (SELECT 1 FROM study_daily_lessons d WHERE d.track_id = t.id AND d.day = ?)
  AND NOT EXISTS (SELECT 1 FROM study_lessons l WHERE l.track_id = t.id AND l.lesson_date = ?)
  AND NOT EXISTS (SELECT 1 FROM study_operations o WHERE o.track_id = t.id AND o.status IN ('QUEUED', 'RUNNING'))
  AND NOT EXISTS (SELECT 1 FROM study_sources r WHERE r.track_id = t.id AND r.status = 'PROCESSING')
ORDER BY t.created_at, t.rowid`;

/** Starts today's lesson of every track owed one (only the user's when given); answers how many started. */
export function writeDailyLessons(ctx: ServiceContext, userId?: string): number {
  const now = ctx.options.now();
  if (now.getHours() < DAILY_LESSON_HOUR) return 0;
  const day = localDay(now);
  const dueAt = new Date(now.getFullYear(), now.getMonth(), now.getDate(), DAILY_LESSON_HOUR).toISOString();
  const owed = sql(ctx.db, OWED_TRACKS).all(dueAt, userId ?? null, userId ?? null, day, day) as { id: string; user_id: string }[];
  for (const track of owed) {
    ctx.db.transaction(() => {
      const operation = startGeneration(ctx, track.user_id, track.id, `daily-lesson:${day}`);
      sql(ctx.db, 'INSERT INTO study_daily_lessons (track_id, day, operation_id) VALUES (?, ?, ?)').run(track.id, day, operation.operation_id);
    })();
  }
  return owed.length;
}

/** Checks for owed lessons now and then every `dailyLessonCheckMs`; answers how to stop. */
export function scheduleDailyLessons(ctx: ServiceContext): () => void {
  const check = () => {
    if (!ctx.db.open) return;
    try {
      writeDailyLessons(ctx);
    } catch (error) {
      console.error('daily lessons check failed:', error);
    }
  };
  check();
  const timer = setInterval(check, ctx.options.dailyLessonCheckMs);
  timer.unref();
  return () => clearInterval(timer);
}
