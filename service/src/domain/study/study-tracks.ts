import { randomUUID } from 'node:crypto';
import type { Db } from '../../store/database';
import type { ServiceContext } from '../../service-context';
import { notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { consecutiveDays } from '../calendar';

export const LEVEL_LABELS: Record<number, string> = {
  1: 'Rank E', 2: 'Rank E+', 3: 'Rank D', 4: 'Rank D+', 5: 'Rank C',
  6: 'Rank C+', 7: 'Rank B', 8: 'Rank B+', 9: 'Rank A', 10: 'Rank S',
};
export const TRACK_STATUSES = ['ACTIVE', 'PAUSED'] as const;
/** An abandoned track leaves the daily rotation and the lists, but keeps its lessons and knowledge. */
export const ABANDONED = 'ABANDONED';

export type Extension = { date: string; level_at: number; feedback: string; instructions: string };

export type TrackRow = {
  id: string;
  user_id: string;
  title: string;
  topic: string;
  status: string;
  level: number;
  max_level_reached: number;
  lessons_generated: number;
  lessons_answered: number;
  total_questions: number;
  correct_answers: number;
  streak_days: number;
  created_at: string;
  guidance: string | null;
  questions_per_lesson: number | null;
  extensions: string | null;
};

const SELECT_TRACK = `SELECT t.*, d.guidance, d.questions_per_lesson, d.extensions
  FROM study_tracks t LEFT JOIN study_track_details d ON d.track_id = t.id`;

export function trackView(track: TrackRow) {
  return {
    id: track.id,
    title: track.title,
    topic: track.topic,
    status: track.status,
    level: track.level,
    level_label: LEVEL_LABELS[track.level] ?? '?',
    guidance: track.guidance ?? '',
    questions_per_lesson: track.questions_per_lesson ?? 4,
    lessons_generated: track.lessons_generated,
    lessons_answered: track.lessons_answered,
    total_questions: track.total_questions,
    accuracy: track.total_questions > 0 ? track.correct_answers / track.total_questions : 0,
    streak_days: track.streak_days,
    max_level_reached: track.max_level_reached,
    extensions: JSON.parse(track.extensions ?? '[]') as Extension[],
  };
}

/** The study streak is read from the days lessons were answered, so a missed day ends it. */
function withStreak(db: Db, track: TrackRow): TrackRow {
  const days = sql(
    db,
    `SELECT DISTINCT date(answered_at, 'localtime') AS day FROM study_lessons WHERE track_id = ? AND answered_at IS NOT NULL ORDER BY day DESC LIMIT 400`,
  ).all(track.id) as { day: string }[];
  return { ...track, streak_days: consecutiveDays(days.map((row) => row.day)) };
}

export function listTracks(db: Db, userId: string, status?: string): TrackRow[] {
  const rows = (
    status
      ? sql(db, `${SELECT_TRACK} WHERE t.user_id = ? AND t.status = ? ORDER BY t.created_at, t.rowid`).all(userId, status)
      : sql(db, `${SELECT_TRACK} WHERE t.user_id = ? AND t.status != '${ABANDONED}' ORDER BY t.created_at, t.rowid`).all(userId)
  ) as TrackRow[];
  return rows.map((track) => withStreak(db, track));
}

/** The user's track; another user's track is as absent as one that never existed. */
export function ownedTrack(db: Db, userId: string, trackId: string): TrackRow {
  const track = sql(db, `${SELECT_TRACK} WHERE t.id = ? AND t.user_id = ?`).get(trackId, userId) as TrackRow | undefined;
  if (!track) throw notFound('Trilha');
  return withStreak(db, track);
}

export type NewTrack = { title: string; topic: string; guidance: string; level: number; questions_per_lesson: number };

export function insertTrack(db: Db, userId: string, input: NewTrack, createdAt = new Date().toISOString()): string {
  const id = randomUUID();
  sql(
    db,
    `INSERT INTO study_tracks (id, user_id, title, topic, status, level, max_level_reached, created_at)
     VALUES (?, ?, ?, ?, 'ACTIVE', ?, ?, ?)`,
  ).run(id, userId, input.title, input.topic, input.level, input.level, createdAt);
  sql(db, 'INSERT INTO study_track_details (track_id, guidance, questions_per_lesson) VALUES (?, ?, ?)').run(
    id,
    input.guidance,
    input.questions_per_lesson,
  );
  return id;
}

export function publishStudy(ctx: ServiceContext, userId: string, event: string, metadata: Record<string, unknown>): void {
  ctx.hub.publish(userId, { event_type: 'STUDY', event, metadata });
}

export function createTrack(ctx: ServiceContext, userId: string, input: NewTrack) {
  const id = ctx.db.transaction(() => insertTrack(ctx.db, userId, input, ctx.options.now().toISOString()))();
  publishStudy(ctx, userId, 'TRACK_CREATED', { track_id: id, name: input.title });
  return trackView(ownedTrack(ctx.db, userId, id));
}

export type TrackPatch = Partial<Pick<NewTrack, 'title' | 'topic' | 'guidance' | 'questions_per_lesson'>> & { status?: string };

export function updateTrack(ctx: ServiceContext, userId: string, trackId: string, patch: TrackPatch) {
  const track = ownedTrack(ctx.db, userId, trackId);
  ctx.db.transaction(() => {
    sql(ctx.db, 'UPDATE study_tracks SET title = ?, topic = ?, status = ? WHERE id = ?').run(
      patch.title ?? track.title,
      patch.topic ?? track.topic,
      patch.status ?? track.status,
      trackId,
    );
    sql(
      ctx.db,
      `INSERT INTO study_track_details (track_id, guidance, questions_per_lesson) VALUES (?, ?, ?)
       ON CONFLICT(track_id) DO UPDATE SET guidance = excluded.guidance, questions_per_lesson = excluded.questions_per_lesson`,
    ).run(trackId, patch.guidance ?? track.guidance ?? '', patch.questions_per_lesson ?? track.questions_per_lesson ?? 4);
  })();
  publishStudy(ctx, userId, 'TRACK_UPDATED', { track_id: trackId, status: patch.status ?? track.status });
  return trackView(ownedTrack(ctx.db, userId, trackId));
}

export function abandonTrack(ctx: ServiceContext, userId: string, trackId: string): void {
  ownedTrack(ctx.db, userId, trackId);
  sql(ctx.db, 'UPDATE study_tracks SET status = ? WHERE id = ?').run(ABANDONED, trackId);
  publishStudy(ctx, userId, 'TRACK_ABANDONED', { track_id: trackId });
}

/** A new cycle keeps the level and widens the scope with what the user reported. */
export function extendTrack(ctx: ServiceContext, userId: string, trackId: string, feedback: string, instructions: string) {
  const track = ownedTrack(ctx.db, userId, trackId);
  const extensions = [
    ...(JSON.parse(track.extensions ?? '[]') as Extension[]),
    { date: new Date().toISOString().slice(0, 10), level_at: track.level, feedback, instructions },
  ];
  sql(
    ctx.db,
    `INSERT INTO study_track_details (track_id, extensions) VALUES (?, ?)
     ON CONFLICT(track_id) DO UPDATE SET extensions = excluded.extensions`,
  ).run(trackId, JSON.stringify(extensions));
  publishStudy(ctx, userId, 'TRACK_EXTENDED', { track_id: trackId, level: track.level });
  return trackView(ownedTrack(ctx.db, userId, trackId));
}
