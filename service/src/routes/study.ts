import type { RouteModule } from './route-module';
import { requirePathUser, requireUser } from '../auth/require-user';
import { localDay } from '../domain/calendar';
import { sql } from '../store/statements';

type TrackRow = {
  id: string;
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
};

const trackView = ({ correct_answers, ...track }: TrackRow) => ({
  ...track,
  accuracy: track.total_questions > 0 ? correct_answers / track.total_questions : 0,
  extensions: [] as unknown[],
});

const TRACK_COLUMNS = `id, title, topic, status, level, max_level_reached, lessons_generated, lessons_answered,
  total_questions, correct_answers, streak_days`;

export const studyRoutes: RouteModule = (router, ctx) => {
  router.get('/study/tracks/{user}', (request) => {
    const userId = requirePathUser(ctx, request);
    const status = request.query.get('status');
    const rows = (
      status
        ? sql(ctx.db, `SELECT ${TRACK_COLUMNS} FROM study_tracks WHERE user_id = ? AND status = ? ORDER BY created_at`).all(userId, status)
        : sql(ctx.db, `SELECT ${TRACK_COLUMNS} FROM study_tracks WHERE user_id = ? ORDER BY created_at`).all(userId)
    ) as TrackRow[];
    return rows.map(trackView);
  });

  router.get('/study/review/stats', (request) => {
    const userId = requireUser(ctx, request);
    const row = sql(ctx.db, 'SELECT COUNT(*) AS total, COALESCE(SUM(due_on <= ?), 0) AS due_today FROM review_items WHERE user_id = ?')
      .get(localDay(), userId) as { total: number; due_today: number };
    return { due_today: row.due_today, total: row.total };
  });
};
