// Projects as the service sends them, read leniently, and the texts the page shows them by.

export type Id = string | number;

export interface ProjectSummary {
  id: Id;
  name?: string;
  status?: string;
  level?: number | null;
  level_label?: string | null;
  total_minutes?: number | null;
}

export interface ProjectTask {
  title?: string;
  name?: string;
  card_title?: string;
  list?: string;
  status?: string;
  minutes?: number | null;
  total_minutes?: number | null;
  card_id?: Id | null;
  card?: { id?: Id; title?: string; name?: string; list?: string; status?: string; minutes?: number | null; labels?: unknown[] } | null;
  labels?: unknown[];
  available?: boolean;
  difficulty?: number | null;
}

export interface ProjectGoal {
  id?: Id;
  title?: string;
  target_minutes?: number | null;
  status?: string | null;
  achieved_at?: string | null;
  reward_exp?: number | null;
}

export interface ProjectEntry {
  created_at?: string;
  completed_at?: string;
  logged_at?: string;
  minutes?: number | null;
  logged_minutes?: number | null;
  source?: string;
  session_id?: string | null;
}

export interface Project extends ProjectSummary {
  description?: string | null;
  progress_percent?: number | null;
  minutes_to_next?: number | null;
  tasks?: ProjectTask[];
  goals?: ProjectGoal[];
  recent_entries?: ProjectEntry[];
}

export const sameId = (a: Id | null | undefined, b: Id | null | undefined) => a != null && b != null && String(a) === String(b);

export const normalStatus = (status: string | null | undefined) => (status ?? '').trim().toUpperCase().replace(/[\s-]+/g, '_');

const STATUS_LABELS: Record<string, string> = {
  ACTIVE: 'Ativo',
  PAUSED: 'Pausado',
  COMPLETED: 'Concluído',
  ARCHIVED: 'Arquivado',
  TODO: 'A fazer',
  TO_DO: 'A fazer',
  DOING: 'Em andamento',
  IN_PROGRESS: 'Em andamento',
  DONE: 'Concluída',
};

export function statusLabel(status: string | null | undefined): string {
  const normal = normalStatus(status);
  if (normal === '') return 'Estado não informado';
  return STATUS_LABELS[normal] ?? String(status);
}

const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/** 45 → "45min", 60 → "1h", 135 → "2h 15min"; nothing usable → "—". */
export function minutesText(value: unknown): string {
  const minutes = typeof value === 'string' && value.trim() !== '' ? Number(value) : value;
  if (!isNumber(minutes) || minutes < 0) return '—';
  const rounded = Math.round(minutes);
  if (rounded < 60) return `${rounded}min`;
  const rest = rounded % 60;
  return `${Math.floor(rounded / 60)}h${rest ? ` ${rest}min` : ''}`;
}

/** A bar's value, clamped to 0..100, or null when there is none. */
export const progressValue = (value: unknown): number | null => (isNumber(value) ? Math.min(100, Math.max(0, value)) : null);

const firstText = (...values: unknown[]) => values.find((value): value is string => typeof value === 'string' && value !== '');
const firstNumber = (...values: unknown[]) => values.find(isNumber);

export const taskTitle = (task: ProjectTask) =>
  firstText(task.title, task.name, task.card?.title, task.card?.name, task.card_title) ?? 'Tarefa sem título informado';
export const taskColumn = (task: ProjectTask) => firstText(task.list, task.status, task.card?.list, task.card?.status) ?? '';
export const taskMinutes = (task: ProjectTask) => firstNumber(task.minutes, task.total_minutes, task.card?.minutes);
export function taskCardId(task: ProjectTask): string | null {
  const id = task.card_id ?? task.card?.id;
  return id == null || id === '' ? null : String(id);
}
export function taskLabels(task: ProjectTask): string[] {
  const labels = Array.isArray(task.labels) ? task.labels : Array.isArray(task.card?.labels) ? task.card!.labels : [];
  return labels
    .map((label) => (typeof label === 'string' ? label : typeof label === 'object' && label !== null ? (label as { name?: unknown }).name : ''))
    .filter((name): name is string => typeof name === 'string' && name !== '');
}
export const isTaskDone = (task: ProjectTask) => ['DONE', 'COMPLETED', 'CONCLUDED'].includes(normalStatus(taskColumn(task)));

/** Why a task's focus button rests, or null when it can start. */
export function focusBlocker(task: ProjectTask): string | null {
  if (taskCardId(task) === null) return 'Card não identificado';
  if (task.available === false) return 'Card indisponível ou arquivado no board';
  if (isTaskDone(task)) return 'Tarefa concluída';
  return null;
}

export const goalReached = (goal: ProjectGoal) => normalStatus(goal.status) === 'ACHIEVED' || !!goal.achieved_at;

export function goalProgress(goal: ProjectGoal, total: number | null | undefined): number | null {
  if (goalReached(goal)) return 100;
  const target = goal.target_minutes;
  if (isNumber(total) && isNumber(target) && target > 0) return Math.min(100, (total / target) * 100);
  return null;
}

/** The reward the service will most likely pay for a goal set `target` minutes over `total`. */
export const rewardPreview = (target: number, total: number) => Math.max(5, Math.min(50, Math.floor((target - total) / 6)));

/** "a, b,,a " → ["a", "b"]: trimmed, empties dropped, first of each name kept. */
export const splitLabels = (text: string) => [...new Set(text.split(',').map((name) => name.trim()).filter(Boolean))];

export const entryTime = (entry: ProjectEntry) => entry.created_at ?? entry.completed_at ?? entry.logged_at;
export const entryMinutes = (entry: ProjectEntry) => firstNumber(entry.minutes, entry.logged_minutes);
export const isAdoption = (entry: ProjectEntry) => entry.source === 'adoption' || (entry.session_id ?? '').startsWith('adoption:');

const two = (value: number) => String(value).padStart(2, '0');
export function entryTimeText(time: string | undefined): string {
  if (!time) return '';
  const when = new Date(time);
  return Number.isNaN(when.getTime()) ? '' : `${two(when.getDate())}/${two(when.getMonth() + 1)} ${two(when.getHours())}:${two(when.getMinutes())}`;
}

export interface BoardCardLite {
  id: Id;
  title?: string;
  name?: string;
  list?: string;
  minutes?: number | null;
  desc?: string;
}

/** Every board card, each knowing its column, that is not yet a task of the project. */
export function linkCandidates(columns: { name?: string; cards?: BoardCardLite[] }[] | undefined, tasks: readonly ProjectTask[]): BoardCardLite[] {
  const taken = new Set(tasks.map(taskCardId).filter((id): id is string => id !== null));
  return (columns ?? [])
    .flatMap((column) => (column.cards ?? []).map((card) => ({ ...card, list: card.list ?? column.name })))
    .filter((card) => !taken.has(String(card.id)));
}

/** The card the hunt picker gets for a task: the task's card, the board's copy, then the task itself. */
export function focusCard(task: ProjectTask, boardCards: readonly BoardCardLite[]) {
  const id = taskCardId(task)!;
  const onBoard = boardCards.find((card) => sameId(card.id, id));
  const title = taskTitle(task);
  return { ...(task.card ?? {}), ...(onBoard ?? {}), ...task, id, title, name: title, list: taskColumn(task), minutes: taskMinutes(task) };
}
