import { knownClassName } from '../../foundation/shell/class-names';

export interface GameProfile {
  level?: number | null;
  rank?: string | null;
  player_class?: string | null;
  exp?: number | null;
  exp_to_next?: number | null;
  stamina_current?: number | null;
  stamina_max?: number | null;
  streak_days?: number | null;
}

export interface Penalty {
  id: string;
  penalty_type?: string;
  triggered_by?: string | null;
  effects?: Record<string, unknown> | null;
  expires_at?: string | null;
}

const PENALTY_LABELS: Record<string, string> = {
  INACTIVITY: 'Dia sem atividade',
  DAILY_FAILURE: 'Atividade diária não cumprida',
  OVERDUE: 'Tarefa vencida',
};

export const penaltyLabel = (type: string | undefined) => (type && PENALTY_LABELS[type]) || (type ?? '');

export const classLabel = (code: string | null | undefined) => (code && knownClassName(code)) || 'Aspirante';

/** What the penalty did and why, ending in a full stop when it has effects. */
export function penaltyReason(penalty: Penalty): string {
  const reason = penalty.triggered_by || 'Um dia passou sem a atividade mínima.';
  const effects = Object.entries(penalty.effects ?? {}).map(([name, value]) => `${name} ${String(value)}`);
  return effects.length > 0 ? `${reason} Efeito: ${effects.join(', ')}.` : reason;
}

/** "termina agora", "termina em {h}h" under a day, else "termina em {d}d"; null without an end. */
export function endText(expiresAt: string | null | undefined, now: number): string | null {
  if (!expiresAt) return null;
  const hours = Math.round((new Date(expiresAt).getTime() - now) / 3_600_000);
  if (hours <= 0) return 'termina agora';
  if (hours < 24) return `termina em ${hours}h`;
  return `termina em ${Math.round(hours / 24)}d`;
}

export const streakText = (days: number | null | undefined) => `${days ?? 0} ${(days ?? 0) === 1 ? 'dia' : 'dias'}`;

export const percentOf = (value: number | null | undefined, max: number | null | undefined) =>
  Math.min(100, ((value ?? 0) / Math.max(1, max ?? 0)) * 100);

export function levelLine(profile: GameProfile): string {
  const exp = profile.exp ?? 0;
  const toNext = profile.exp_to_next;
  const left = toNext == null ? '—' : Math.max(0, toNext - exp);
  return `${exp} de ${toNext ?? '—'} pontos · faltam ${left} para o nível ${(profile.level ?? 0) + 1}.`;
}

export function survivalText(cardsCompleted: number | undefined): string {
  const n = cardsCompleted ?? 0;
  return `Hoje está garantido: ${n} ${n === 1 ? 'tarefa concluída' : 'tarefas concluídas'}.`;
}

export function challengeText(done: boolean | undefined, claimed: boolean | undefined, progress = 0, target = 0): string {
  if (done && claimed) return 'Cumprido e creditado.';
  if (done) return 'Cumprido: os pontos entram agora.';
  return `${progress} de ${target}.`;
}
