/** The running hunt as kept in local storage; both windows read it, only the main window writes it. */
export const HUNT_RECORD_KEY = 'cacada_ativa_v1';

export interface SealAttempt {
  sessionId: string;
  minutesToLog: number;
}

export interface HuntRecord {
  cardId: string;
  cardName: string;
  plannedMinutes: number;
  startedAt: number;
  sessionId: string;
  url: string;
  sealAttempt?: SealAttempt;
}

/** The subset of Web Storage the record needs, so tests and both windows can hand in their own. */
export interface RecordStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

export function fallbackSessionId(startedAt: number): string {
  return `hunt-${startedAt}`;
}

export interface ParsedRecord {
  record: HuntRecord | null;
  /** True when the stored text lacked a session id and the filled-in one must be written back. */
  repaired: boolean;
}

function parseSealAttempt(value: unknown): SealAttempt | undefined {
  if (typeof value !== 'object' || value === null) return undefined;
  const attempt = value as Record<string, unknown>;
  if (typeof attempt.sessionId !== 'string') return undefined;
  if (typeof attempt.minutesToLog !== 'number' || !Number.isFinite(attempt.minutesToLog)) return undefined;
  return { sessionId: attempt.sessionId, minutesToLog: attempt.minutesToLog };
}

/** Text that is not JSON, or lacks a card id or a start time, counts as no hunt. */
export function parseHuntRecord(text: string | null): ParsedRecord {
  if (!text) return { record: null, repaired: false };
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return { record: null, repaired: false };
  }
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return { record: null, repaired: false };
  const raw = value as Record<string, unknown>;
  const cardId = typeof raw.cardId === 'number' ? String(raw.cardId) : raw.cardId;
  if (typeof cardId !== 'string' || cardId === '') return { record: null, repaired: false };
  if (typeof raw.startedAt !== 'number' || !Number.isFinite(raw.startedAt)) return { record: null, repaired: false };
  const startedAt = raw.startedAt;
  const hasSessionId = typeof raw.sessionId === 'string' && raw.sessionId !== '';
  const record: HuntRecord = {
    cardId,
    cardName: typeof raw.cardName === 'string' ? raw.cardName : '',
    plannedMinutes:
      typeof raw.plannedMinutes === 'number' && Number.isFinite(raw.plannedMinutes) ? Math.max(0, raw.plannedMinutes) : 0,
    startedAt,
    sessionId: hasSessionId ? (raw.sessionId as string) : fallbackSessionId(startedAt),
    url: typeof raw.url === 'string' ? raw.url : '',
  };
  const sealAttempt = parseSealAttempt(raw.sealAttempt);
  if (sealAttempt) record.sealAttempt = sealAttempt;
  return { record, repaired: !hasSessionId };
}

function safeGet(storage: RecordStorage): string | null {
  try {
    return storage.getItem(HUNT_RECORD_KEY);
  } catch {
    return null;
  }
}

/** Reads without writing anything: what the focus window does. */
export function peekHuntRecord(storage: RecordStorage): HuntRecord | null {
  return parseHuntRecord(safeGet(storage)).record;
}

/** Reads and, in the main window, writes back a record that was missing its session id. */
export function readHuntRecord(storage: RecordStorage): HuntRecord | null {
  const { record, repaired } = parseHuntRecord(safeGet(storage));
  if (record && repaired) writeHuntRecord(storage, record);
  return record;
}

export function writeHuntRecord(storage: RecordStorage, record: HuntRecord | null): void {
  try {
    if (record) storage.setItem(HUNT_RECORD_KEY, JSON.stringify(record));
    else storage.removeItem(HUNT_RECORD_KEY);
  } catch {
    // A full or unavailable storage must not break the flow that is running; the record stays in memory.
  }
}

/** A random UUID when the platform offers one. */
export function newSessionId(startedAt: number): string {
  const uuid = globalThis.crypto?.randomUUID?.();
  return uuid ?? fallbackSessionId(startedAt);
}

/** The first plain or secure web address in a card description, or "". */
export function firstWebAddress(desc: unknown): string {
  if (typeof desc !== 'string') return '';
  const match = /https?:\/\/[^\s)"'\]]+/.exec(desc);
  return match ? match[0] : '';
}
