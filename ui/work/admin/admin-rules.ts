// The console's pure rules: tabs by capability, labels, money and dates, paging, the reason's
// bounds, the module switches after an answer, and the geometry of a trace's timing bars.

import { FIELD_LIMITS } from '../../foundation/limits/field-limits';
import { largestOf, smallestOf } from '../../foundation/numbers/extremes';

export type TabKey = 'customers' | 'traces' | 'agents' | 'audit';
export const TABS: { key: TabKey; label: string; capability: string }[] = [
  { key: 'customers', label: 'Clientes', capability: 'customers:read' },
  { key: 'traces', label: 'Tracings', capability: 'traces:read' },
  { key: 'agents', label: 'Agentes', capability: 'config:read' },
  { key: 'audit', label: 'Auditoria', capability: 'audit:read' },
];

export const tabsFor = (capabilities: readonly string[]) => TABS.filter((tab) => capabilities.includes(tab.capability));

export const PAGE_SIZE = 30;
export const REASON_MIN = 3;
export const REASON_MAX = FIELD_LIMITS.adminReason.max;
export const reasonReady = (reason: string) => reason.trim().length >= REASON_MIN;

/** "Próxima" is open when the page had results and, for customers, more remain beyond it. */
export function hasNextPage(page: number, resultCount: number, total?: number): boolean {
  if (resultCount === 0) return false;
  return total === undefined || page * PAGE_SIZE < total;
}

const OPERATION_KINDS: Record<string, string> = {
  ANSWER: 'Atendimento',
  PROFILE: 'Perfil',
  CONFIG_EVAL: 'Prova de configuração',
  ACCOUNT_DELETE: 'Remoção de conta',
};
const OPERATION_STATUSES: Record<string, string> = {
  QUEUED: 'Na fila',
  RUNNING: 'Em andamento',
  READY: 'Concluída',
  ERROR: 'Falhou',
  CANCELLED: 'Cancelada',
};
export const operationKind = (kind: string) => OPERATION_KINDS[kind] ?? kind;
export const operationStatus = (status: string) => OPERATION_STATUSES[status] ?? status;

/** What an audit entry changed: a customer, or for the agents' entries ("config.…") a configuration. */
export function auditSubjectText(action: string, subjectId: string | null | undefined): string {
  if (!subjectId) return '';
  return action.startsWith('config.') ? ` · configuração ${subjectId}` : ` · cliente ${subjectId}`;
}

export const NOT_INFORMED = 'Não informado';
const money = new Intl.NumberFormat('pt-BR', { style: 'currency', currency: 'USD', maximumFractionDigits: 6 });
export const moneyText = (amount: number | null | undefined) => (typeof amount === 'number' && Number.isFinite(amount) ? money.format(amount) : NOT_INFORMED);

export function dateTimeText(iso: string | null | undefined): string {
  if (!iso) return NOT_INFORMED;
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? NOT_INFORMED : date.toLocaleString('pt-BR');
}

export const secondsText = (seconds: number | null | undefined, fallback: string) =>
  typeof seconds === 'number' && Number.isFinite(seconds) ? `${seconds.toFixed(2)} s` : fallback;

export type ModuleKey = 'study' | 'projects';
export const MODULES: { key: ModuleKey; label: string }[] = [
  { key: 'study', label: 'Estudo' },
  { key: 'projects', label: 'Projetos' },
];
export type Modules = Partial<Record<ModuleKey, boolean>>;

/** The switches after a module change: each on unless known off, then the answer, then the switched one. */
export function modulesAfterSwitch(before: Modules, answer: Modules | undefined, module: ModuleKey, requested: boolean): Record<ModuleKey, boolean> {
  const next: Record<ModuleKey, boolean> = { study: before.study !== false, projects: before.projects !== false };
  for (const key of ['study', 'projects'] as const) if (typeof answer?.[key] === 'boolean') next[key] = answer[key]!;
  next[module] = typeof answer?.[module] === 'boolean' ? answer[module]! : requested;
  return next;
}

export type StepTiming = { startTime?: string | null; endTime?: string | null };
export type StepBar = { left: number; width: number };

/**
 * Where each step's bar sits on the trace's time line, in percent: from its start to its end,
 * at least 1% wide (a step without an end is drawn that wide); null when the times cannot be read.
 */
export function stepBars(steps: readonly StepTiming[]): (StepBar | null)[] {
  const times = steps.map((step) => {
    const start = step.startTime ? Date.parse(step.startTime) : NaN;
    const end = step.endTime ? Date.parse(step.endTime) : NaN;
    return { start, end: Number.isNaN(end) ? start : end };
  });
  const readable = times.filter((time) => !Number.isNaN(time.start));
  if (readable.length === 0) return steps.map(() => null);
  const earliest = smallestOf(readable.map((time) => time.start));
  const latest = largestOf(readable.map((time) => time.end));
  const span = Math.max(1, latest - earliest);
  return times.map(({ start, end }) => {
    if (Number.isNaN(start)) return null;
    // Capped at 99% so that a step starting at the very end still shows its 1%.
    const left = Math.min(99, Math.max(0, (100 * (start - earliest)) / span));
    const width = Math.max(1, (100 * (end - start)) / span);
    return { left, width: Math.min(100 - left, width) };
  });
}

export function stepBarLabel(name: string, latency: number | null | undefined): string {
  return `Etapa ${name}, ${typeof latency === 'number' && Number.isFinite(latency) ? `${latency.toFixed(2)} segundos` : 'duração não informada'}`;
}

export const customerStatusLabel = (status: string) => (status === 'active' ? 'Ativo' : 'Suspenso');
