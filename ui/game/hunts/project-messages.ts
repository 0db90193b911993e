type Goal = string | { id?: unknown; title?: unknown };

interface ProjectRef {
  name?: unknown;
  level?: unknown;
  level_label?: unknown;
}

interface ProgressEntry extends ProjectRef {
  project?: ProjectRef;
  project_name?: unknown;
  leveled_up?: unknown;
  goals_achieved?: unknown;
}

/** The fields of a hunt completion answer that the seal flow relies on. */
export interface CompletionResponse {
  project_progress?: unknown;
  project?: ProjectRef;
  goals_achieved?: unknown;
  project_progress_error?: unknown;
}

const text = (value: unknown): string | undefined =>
  typeof value === 'string' && value.trim() !== '' ? value : typeof value === 'number' ? String(value) : undefined;

function asGoals(value: unknown): Goal[] {
  return Array.isArray(value) ? (value as Goal[]) : [];
}

function goalKey(goal: Goal): string {
  if (typeof goal === 'string') return `text:${goal}`;
  if (typeof goal === 'object' && goal !== null) {
    if (text(goal.id) !== undefined) return `id:${text(goal.id)}`;
    if (text(goal.title) !== undefined) return `text:${text(goal.title)}`;
  }
  return `other:${JSON.stringify(goal)}`;
}

function goalTitle(goal: Goal): string {
  if (typeof goal === 'string') return goal;
  return (typeof goal === 'object' && goal !== null && text(goal.title)) || 'Meta';
}

function entryMessages(entry: ProgressEntry, extra: { project?: ProjectRef; goals: Goal[] }): string[] {
  const project = entry.project ?? extra.project ?? {};
  const name = text(project.name) ?? text(entry.project_name);
  const messages: string[] = [];
  if (entry.leveled_up === true) {
    const level =
      text(entry.level_label) ?? text(project.level_label) ?? `nível ${text(entry.level) ?? text(project.level) ?? ''}`.trim();
    messages.push(name ? `${name} alcançou ${level}.` : `Projeto alcançou ${level}.`);
  }
  const seen = new Set<string>();
  const goals = [...asGoals(entry.goals_achieved), ...extra.goals].filter((goal) => {
    const key = goalKey(goal);
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
  const where = name ? ` em ${name}` : '';
  if (goals.length === 1) messages.push(`Meta "${goalTitle(goals[0])}" alcançada${where}.`);
  else if (goals.length > 1) messages.push(`${goals.length} metas alcançadas${where}.`);
  return messages;
}

/** The notices about linked projects that a completed hunt advanced. */
export function projectMessages(response: CompletionResponse | null | undefined): string[] {
  if (!response || typeof response !== 'object') return [];
  const progress = response.project_progress;
  const entries: ProgressEntry[] = Array.isArray(progress)
    ? (progress as ProgressEntry[])
    : typeof progress === 'object' && progress !== null
      ? [progress as ProgressEntry]
      : [{}];
  return entries.flatMap((entry, index) =>
    entryMessages(
      entry ?? {},
      index === 0 ? { project: response.project, goals: asGoals(response.goals_achieved) } : { goals: [] },
    ),
  );
}

export function mergeMessages(first: string[], second: string[]): string[] {
  return [...new Set([...first, ...second])];
}

/** The error text when the linked project did not synchronise, else "". */
export function projectSyncError(response: CompletionResponse | null | undefined): string {
  const error = response?.project_progress_error;
  return typeof error === 'string' ? error : '';
}
