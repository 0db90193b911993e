import { randomUUID } from 'node:crypto';
import type { Db } from '../store/database';
import type { ServiceContext } from '../service-context';
import { HttpError, notFound } from '../http/http-error';
import { formatCount } from '../../../ui/foundation/limits/field-limits';
import { sql } from '../store/statements';
import { insertCard, type CardRow } from './board-cards';
import { attachLabelByName } from './board-labels';
import { labelsOfCard } from './label-store';
import { creditProject, projectTotal, type ProjectRow } from './project-credit';
import { goalReward, projectLevel } from './project-levels';

const RECENT_ENTRIES = 20;

const publishProject = (ctx: ServiceContext, userId: string, event: string, metadata: Record<string, unknown>) =>
  ctx.hub.publish(userId, { event_type: 'PROJECT', event, metadata });

export function findProject(db: Db, userId: string, projectId: string): ProjectRow {
  const row = sql(db, 'SELECT * FROM projects WHERE id = ? AND user_id = ?').get(projectId, userId) as ProjectRow | undefined;
  if (!row) throw notFound('Projeto');
  return row;
}

function summary(db: Db, project: ProjectRow) {
  const total = projectTotal(db, project.id);
  const { level, level_label } = projectLevel(total);
  return { id: project.id, name: project.name, status: project.status, level, level_label, total_minutes: total };
}

export function listProjects(db: Db, userId: string) {
  const rows = sql(db, 'SELECT * FROM projects WHERE user_id = ? ORDER BY created_at, id').all(userId) as ProjectRow[];
  return rows.map((row) => summary(db, row));
}

function taskView(db: Db, card: CardRow & { archived: number }) {
  return {
    card_id: card.id,
    title: card.title,
    list: card.list,
    minutes: card.minutes,
    difficulty: card.difficulty,
    due: card.due,
    labels: labelsOfCard(db, card.id).map((label) => label.name),
    available: card.archived === 0,
  };
}

export function readProject(db: Db, userId: string, projectId: string) {
  const project = findProject(db, userId, projectId);
  const total = projectTotal(db, project.id);
  const { level, level_label, progress_percent, minutes_to_next } = projectLevel(total);
  const cards = sql(
    db,
    'SELECT c.* FROM project_tasks t JOIN cards c ON c.id = t.card_id WHERE t.project_id = ? ORDER BY t.linked_at, c.id',
  ).all(project.id) as (CardRow & { archived: number })[];
  const goals = sql(
    db,
    'SELECT id, title, target_minutes, status, achieved_at, reward_exp FROM project_goals WHERE project_id = ? ORDER BY target_minutes, created_at',
  ).all(project.id);
  const entries = sql(
    db,
    'SELECT id, card_id, minutes, source, session_id, created_at FROM project_entries WHERE project_id = ? ORDER BY id DESC LIMIT ?',
  ).all(project.id, RECENT_ENTRIES);
  return {
    id: project.id,
    name: project.name,
    description: project.description,
    status: project.status,
    level,
    level_label,
    total_minutes: total,
    progress_percent,
    minutes_to_next,
    tasks: cards.map((card) => taskView(db, card)),
    goals,
    recent_entries: entries,
  };
}

export function createProject(ctx: ServiceContext, userId: string, input: { name: string; description: string }) {
  const id = randomUUID();
  sql(ctx.db, 'INSERT INTO projects (id, user_id, name, description, status, created_at) VALUES (?, ?, ?, ?, ?, ?)').run(
    id,
    userId,
    input.name,
    input.description,
    'ACTIVE',
    new Date().toISOString(),
  );
  publishProject(ctx, userId, 'CREATED', { project_id: id, name: input.name });
  return summary(ctx.db, findProject(ctx.db, userId, id));
}

export function updateProject(ctx: ServiceContext, userId: string, projectId: string, patch: { name?: string; description?: string; status?: string }) {
  const project = findProject(ctx.db, userId, projectId);
  sql(ctx.db, 'UPDATE projects SET name = ?, description = ?, status = ? WHERE id = ?').run(
    patch.name ?? project.name,
    patch.description ?? project.description,
    patch.status ?? project.status,
    project.id,
  );
  publishProject(ctx, userId, 'UPDATED', { project_id: project.id });
  return summary(ctx.db, findProject(ctx.db, userId, projectId));
}

function linkCard(db: Db, projectId: string, cardId: string): boolean {
  return sql(db, 'INSERT OR IGNORE INTO project_tasks (project_id, card_id, linked_at) VALUES (?, ?, ?)').run(projectId, cardId, new Date().toISOString())
    .changes > 0;
}

/** A new card in "To Do" that is a task of the project from the start. */
export function createProjectTask(
  ctx: ServiceContext,
  userId: string,
  projectId: string,
  input: { title: string; difficulty: number; desc: string; due: string | null; labels: string[] },
) {
  const project = findProject(ctx.db, userId, projectId);
  const card = ctx.db.transaction(() => {
    const due = input.due === null ? null : new Date(`${input.due}T23:59:00-03:00`).toISOString();
    const created = insertCard(ctx.db, userId, { title: input.title, difficulty: input.difficulty, list: 'To Do', desc: input.desc, due });
    for (const name of input.labels) attachLabelByName(ctx.db, userId, created.id, name);
    linkCard(ctx.db, project.id, created.id);
    return created;
  })();
  ctx.hub.publish(userId, { event_type: 'CARD', event: 'CREATED', metadata: { card_id: card.id, title: card.title, list: card.list } });
  publishProject(ctx, userId, 'TASK_CREATED', { project_id: project.id, card_id: card.id });
  return { card_id: card.id };
}

/** Adopts a board card: the minutes already on it are credited to the project once, ever. */
export function linkProjectTask(ctx: ServiceContext, userId: string, projectId: string, cardId: string) {
  const project = findProject(ctx.db, userId, projectId);
  const card = sql(ctx.db, 'SELECT * FROM cards WHERE id = ? AND user_id = ? AND archived = 0').get(cardId, userId) as CardRow | undefined;
  if (!card) throw notFound('Cartão');
  const adopted = ctx.db.transaction(() => {
    if (!linkCard(ctx.db, project.id, card.id)) throw new HttpError(409, 'Este card já é uma tarefa do projeto.');
    if (card.minutes <= 0) return 0;
    creditProject(ctx, userId, project, { card_id: card.id, minutes: card.minutes, source: 'adoption', session_id: `adoption:${card.id}` });
    return card.minutes;
  })();
  publishProject(ctx, userId, 'TASK_LINKED', { project_id: project.id, card_id: card.id, adopted_minutes: adopted });
  return { card_id: card.id, adopted_minutes: adopted };
}

/** A goal is a future absolute total: its target must lie above what the project already has. */
export function createProjectGoal(ctx: ServiceContext, userId: string, projectId: string, input: { title: string; target_minutes: number }) {
  const project = findProject(ctx.db, userId, projectId);
  const total = projectTotal(ctx.db, project.id);
  if (input.target_minutes <= total) {
    throw new HttpError(422, `A meta precisa passar do total atual de ${formatCount(total)} minutos.`);
  }
  const goal = {
    id: randomUUID(),
    title: input.title,
    target_minutes: input.target_minutes,
    status: 'ACTIVE',
    achieved_at: null,
    reward_exp: goalReward(input.target_minutes, total),
  };
  sql(ctx.db, 'INSERT INTO project_goals (id, project_id, title, target_minutes, status, reward_exp, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)').run(
    goal.id,
    project.id,
    goal.title,
    goal.target_minutes,
    goal.status,
    goal.reward_exp,
    new Date().toISOString(),
  );
  publishProject(ctx, userId, 'GOAL_CREATED', { project_id: project.id, goal_id: goal.id });
  return goal;
}
