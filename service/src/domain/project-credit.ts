import type { Db } from '../store/database';
import type { ServiceContext } from '../service-context';
import { sql } from '../store/statements';
import { awardExp } from './game-profile';
import { projectLevel } from './project-levels';

export type ProjectRow = { id: string; user_id: string; name: string; description: string; status: string; created_at: string };
type Entry = { card_id: string | null; minutes: number; source: 'adoption' | 'hunt'; session_id: string | null };

export const projectTotal = (db: Db, projectId: string) =>
  (sql(db, 'SELECT COALESCE(SUM(minutes), 0) AS total FROM project_entries WHERE project_id = ?').get(projectId) as { total: number }).total;

/**
 * Credits minutes to a project once per session id, then pays every goal the new total crosses,
 * each exactly once. Answers what changed, for the seal's notices; null when already credited.
 */
export function creditProject(ctx: ServiceContext, userId: string, project: ProjectRow, entry: Entry) {
  const { db } = ctx;
  const before = projectLevel(projectTotal(db, project.id));
  const inserted = sql(
    db,
    `INSERT OR IGNORE INTO project_entries (project_id, card_id, minutes, source, session_id, created_at)
     VALUES (?, ?, ?, ?, ?, ?)`,
  ).run(project.id, entry.card_id, entry.minutes, entry.source, entry.session_id, new Date().toISOString());
  if (inserted.changes === 0) return null;
  const total = projectTotal(db, project.id);
  const after = projectLevel(total);
  const now = new Date().toISOString();
  const crossed = sql(
    db,
    "SELECT id, title, reward_exp FROM project_goals WHERE project_id = ? AND achieved_at IS NULL AND target_minutes <= ? ORDER BY target_minutes",
  ).all(project.id, total) as { id: string; title: string; reward_exp: number }[];
  const goalsAchieved: { id: string; title: string; reward_exp: number }[] = [];
  for (const goal of crossed) {
    // The guard on achieved_at makes the payment happen once even if two credits race.
    const marked = sql(db, "UPDATE project_goals SET status = 'ACHIEVED', achieved_at = ? WHERE id = ? AND achieved_at IS NULL").run(now, goal.id);
    if (marked.changes === 0) continue;
    awardExp(ctx, userId, goal.reward_exp, 'PROJECT_GOAL', `${project.name}: ${goal.title}`);
    goalsAchieved.push(goal);
  }
  const progress = {
    project: { id: project.id, name: project.name, level: after.level, level_label: after.level_label },
    project_name: project.name,
    level: after.level,
    level_label: after.level_label,
    leveled_up: after.level > before.level,
    minutes_added: entry.minutes,
    total_minutes: total,
    goals_achieved: goalsAchieved.map(({ id, title }) => ({ id, title })),
  };
  ctx.hub.publish(userId, {
    event_type: 'PROJECT',
    event: 'PROGRESS',
    metadata: { project_id: project.id, minutes: entry.minutes, total_minutes: total, source: entry.source },
  });
  if (progress.leveled_up) {
    ctx.hub.publish(userId, { event_type: 'PROJECT', event: 'LEVEL_UP', metadata: { project_id: project.id, level: after.level } });
  }
  for (const goal of goalsAchieved) {
    ctx.hub.publish(userId, { event_type: 'PROJECT', event: 'GOAL_ACHIEVED', metadata: { project_id: project.id, goal_id: goal.id, reward_exp: goal.reward_exp } });
  }
  return progress;
}

/** A sealed hunt's minutes go to every project that holds its card as a task. */
export function creditHuntToProjects(ctx: ServiceContext, userId: string, cardId: string, minutes: number, sessionId: string | undefined) {
  if (minutes <= 0) return [];
  const projects = sql(
    ctx.db,
    'SELECT p.* FROM projects p JOIN project_tasks t ON t.project_id = p.id WHERE p.user_id = ? AND t.card_id = ? ORDER BY p.created_at',
  ).all(userId, cardId) as ProjectRow[];
  return ctx.db.transaction(() =>
    projects.flatMap((project) => creditProject(ctx, userId, project, { card_id: cardId, minutes, source: 'hunt', session_id: sessionId ?? null }) ?? []),
  )();
}
