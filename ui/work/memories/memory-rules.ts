// The memories page's pure rules: labels, the map's areas, ages and dates, and the audit's days.

export type AreaGroup = 'preferences' | 'goals' | 'learning' | 'interests';

export interface EvidenceRecord {
  id: string;
  group: string;
  kind: string;
  text: string;
  created_at?: string | null;
  updated_at?: string | null;
  confirmed?: boolean;
  memory_id?: string | null;
  track_id?: string | null;
  correct?: number;
  opportunities?: number;
}

export interface Claim {
  title: string;
  detail: string;
  evidence_ids: string[];
}

export interface ProfileMap {
  name?: string;
  summary?: { introduction?: string; claims?: Claim[]; generated_at?: string | null };
  summary_status?: string;
  automatic?: boolean;
  memory_available?: boolean;
  evidence?: EvidenceRecord[];
  history?: { id: string; created_at: string; claims: Claim[] }[];
  pending_job?: { id: string } | null;
}

export interface Memory {
  id: string;
  memory: string;
  metadata?: { memory_type?: string; type?: string } | null;
  score?: number;
  created_at?: string | null;
  updated_at?: string | null;
}

export interface MapArea {
  group: AreaGroup;
  label: string;
  x: number;
  y: number;
}

/** The four areas in their fixed order, with their place in the 600 × 420 drawing. */
export const MAP_AREAS: readonly MapArea[] = [
  { group: 'preferences', label: 'Seu jeito de aprender', x: 130, y: 100 },
  { group: 'goals', label: 'Para onde você vai', x: 470, y: 100 },
  { group: 'learning', label: 'O que está construindo', x: 470, y: 310 },
  { group: 'interests', label: 'Seus interesses', x: 130, y: 310 },
];

const KIND_LABELS: Readonly<Record<string, string>> = {
  conversation: 'Memória de conversa',
  preference: 'Preferência registrada',
  directive: 'Orientação sua',
  study_track: 'Trilha de estudo',
  observed_learning: 'Evidência de exercícios',
  study_doubt: 'Dúvida registrada',
  reflection: 'Interpretação anterior',
  daily_review: 'Revisão do dia',
  card_completion: 'Tarefa concluída',
};

export const kindLabel = (kind: string, fallback = 'Registro') => KIND_LABELS[kind] ?? fallback;

const TYPE_LABELS: Readonly<Record<string, string>> = {
  conversation: 'conversa',
  daily_review: 'review diária',
  card_completion: 'tarefa completo',
  paper_feedback: 'feedback paper',
  preference: 'preferência',
  reflection: 'reflexão',
  directive: 'diretriz',
  study_doubt: 'dúvida de estudo',
};

export const memoryType = (memory: Memory) => String(memory.metadata?.memory_type ?? memory.metadata?.type ?? 'unknown').toLowerCase();
export const typeLabel = (type: string) => TYPE_LABELS[type] ?? 'sem tipo';

export const AUDIT_EVENTS: Readonly<Record<string, { label: string; tone: 'ok' | 'warning' | 'bad' }>> = {
  WRITTEN: { label: 'gravada', tone: 'ok' },
  BLOCKED_TRIVIAL: { label: 'bloqueada (trivial)', tone: 'warning' },
  BLOCKED_SENSITIVE: { label: 'bloqueada (segredo)', tone: 'bad' },
};

export const profileJobKey = (userId: string) => `qz:profile-job:${userId}`;

export const firstName = (name?: string) => (name ?? '').trim().split(/\s+/)[0] ?? '';

/** The first area (in table order) holding any record, else "preferences". */
export function firstAreaWithRecords(evidence: readonly EvidenceRecord[]): AreaGroup {
  return MAP_AREAS.find((area) => evidence.some((record) => record.group === area.group))?.group ?? 'preferences';
}

/** A journey record is shown within "interests". */
export const areaOfRecord = (record: EvidenceRecord): AreaGroup =>
  MAP_AREAS.some((area) => area.group === record.group) ? (record.group as AreaGroup) : 'interests';

function parsed(iso?: string | null): Date | null {
  if (!iso) return null;
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? null : date;
}

/** "12 de março"; "Registro sem data" when missing. */
export function recordDate(record: Pick<EvidenceRecord, 'updated_at' | 'created_at'>): string {
  const date = parsed(record.updated_at) ?? parsed(record.created_at);
  return date ? date.toLocaleDateString('pt-BR', { day: 'numeric', month: 'long' }) : 'Registro sem data';
}

/** How long ago a memory changed, in the page's short words; null for a missing or unreadable date. */
export function relativeAge(iso: string | null | undefined, now: number): string | null {
  const date = parsed(iso);
  if (!date) return null;
  const minutes = Math.floor((now - date.getTime()) / 60_000);
  if (minutes < 1) return 'agora';
  if (minutes < 60) return `há ${minutes}min`;
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return `há ${hours}h`;
  const days = Math.floor(hours / 24);
  if (days === 1) return 'ontem';
  if (days < 7) return `há ${days} dias`;
  const weeks = Math.floor(days / 7);
  if (weeks < 5) return `há ${weeks} sem`;
  return date.toLocaleDateString('pt-BR', { day: 'numeric', month: 'short' });
}

/** Each type present in the list with its count, by type code. */
export function typeCounts(memories: readonly Memory[]): [string, number][] {
  const counts = new Map<string, number>();
  for (const memory of memories) counts.set(memoryType(memory), (counts.get(memoryType(memory)) ?? 0) + 1);
  return [...counts.entries()].sort(([a], [b]) => a.localeCompare(b));
}

export interface AuditDay {
  written?: number;
  blocked_trivial?: number;
  blocked_sensitive?: number;
}

export interface DayBar {
  key: string;
  label: string;
  written: number;
  trivial: number;
  sensitive: number;
  total: number;
}

/** The latest `period` days of the audit, oldest first, with the largest total (at least 1) for the bar widths. */
export function auditDays(byDay: Readonly<Record<string, AuditDay>>, period: number): { days: DayBar[]; peak: number } {
  const days = Object.keys(byDay)
    .sort()
    .slice(-period)
    .map((key) => {
      const day = byDay[key];
      const written = day.written ?? 0;
      const trivial = day.blocked_trivial ?? 0;
      const sensitive = day.blocked_sensitive ?? 0;
      return { key, label: key.slice(5), written, trivial, sensitive, total: written + trivial + sensitive };
    });
  return { days, peak: Math.max(1, ...days.map((day) => day.total)) };
}
