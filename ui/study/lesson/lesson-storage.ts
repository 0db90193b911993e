import { accountStorage, type AccountStorage } from '../../foundation/session/account-storage';

// What the lesson room keeps on the device, per account. Storage failures are ignored: nothing here is
// worth breaking the room for.

export const DRAFT_KEY = 'study_quiz_rascunho_v1';
/** When each draft was last written, so drafts of lessons never submitted do not pile up forever. */
export const DRAFT_DATES_KEY = 'study_quiz_rascunho_v1:datas';
export const DRAFT_MAX_AGE_MS = 30 * 86_400_000;
export const ACTIVE_PREFIX = 'study_active_seconds_v1:';
export const MAX_ACTIVE_SECONDS = 43_200;
export const READING_KEY = 'estudo-leitura';

export type Draft = Record<number, number>;

function readJson<T>(storage: AccountStorage, key: string): T | null {
  try {
    const value = JSON.parse(storage.getItem(key) ?? 'null');
    return value && typeof value === 'object' && !Array.isArray(value) ? (value as T) : null;
  } catch {
    return null;
  }
}
function write(storage: AccountStorage, key: string, value: string | null): void {
  try {
    if (value === null) storage.removeItem(key);
    else storage.setItem(key, value);
  } catch {
    // a full or blocked storage only loses the copy on this device
  }
}

export function loadDraft(lessonId: string, storage = accountStorage): Draft {
  const entry = readJson<Record<string, Draft>>(storage, DRAFT_KEY)?.[lessonId];
  if (!entry || typeof entry !== 'object') return {};
  const draft: Draft = {};
  for (const [index, option] of Object.entries(entry)) if (Number.isInteger(option) && option >= 0) draft[Number(index)] = option;
  return draft;
}

/** Applies `change`, then drops drafts of answered lessons and drafts untouched for longer than the limit. */
function rewriteDrafts(change: (drafts: Record<string, Draft>, dates: Record<string, number>) => void, now: number, answered: string[], storage: AccountStorage) {
  const drafts = readJson<Record<string, Draft>>(storage, DRAFT_KEY) ?? {};
  const dates = readJson<Record<string, number>>(storage, DRAFT_DATES_KEY) ?? {};
  change(drafts, dates);
  const done = new Set(answered);
  for (const id of Object.keys(drafts)) {
    // A draft from before dates were kept starts its clock now.
    if (typeof dates[id] !== 'number') dates[id] = now;
    if (done.has(id) || now - dates[id] > DRAFT_MAX_AGE_MS) delete drafts[id];
  }
  for (const id of Object.keys(dates)) if (!(id in drafts)) delete dates[id];
  write(storage, DRAFT_KEY, Object.keys(drafts).length > 0 ? JSON.stringify(drafts) : null);
  write(storage, DRAFT_DATES_KEY, Object.keys(dates).length > 0 ? JSON.stringify(dates) : null);
}

/** Writes one lesson's draft; an empty draft removes the lesson's entry. */
export function saveDraft(lessonId: string, draft: Draft, now = Date.now(), storage = accountStorage): void {
  rewriteDrafts(
    (drafts, dates) => {
      if (Object.keys(draft).length === 0) {
        delete drafts[lessonId];
        return;
      }
      drafts[lessonId] = draft;
      dates[lessonId] = now;
    },
    now,
    [],
    storage,
  );
}

/** Drops the drafts of lessons already answered, and stale ones. */
export const pruneDrafts = (answered: string[], now = Date.now(), storage = accountStorage) => rewriteDrafts(() => undefined, now, answered, storage);

export function readActiveSeconds(lessonId: string, storage = accountStorage): number {
  try {
    const value = Number.parseFloat(storage.getItem(ACTIVE_PREFIX + lessonId) ?? '');
    return Number.isFinite(value) && value > 0 ? Math.min(MAX_ACTIVE_SECONDS, value) : 0;
  } catch {
    return 0;
  }
}
export function addActiveSeconds(lessonId: string, seconds: number, storage = accountStorage): void {
  if (!(seconds > 0)) return;
  write(storage, ACTIVE_PREFIX + lessonId, String(Math.min(MAX_ACTIVE_SECONDS, readActiveSeconds(lessonId, storage) + seconds)));
}
export const clearActiveSeconds = (lessonId: string, storage = accountStorage) => write(storage, ACTIVE_PREFIX + lessonId, null);

export type ReadingPrefs = { zoom: number; serif: boolean; sepia: boolean };
export const DEFAULT_READING: ReadingPrefs = { zoom: 1.15, serif: true, sepia: false };

export function loadReading(storage = accountStorage): ReadingPrefs {
  const stored = readJson<Partial<ReadingPrefs>>(storage, READING_KEY) ?? {};
  return {
    zoom: typeof stored.zoom === 'number' && Number.isFinite(stored.zoom) ? Math.min(1.5, Math.max(0.9, stored.zoom)) : DEFAULT_READING.zoom,
    serif: typeof stored.serif === 'boolean' ? stored.serif : DEFAULT_READING.serif,
    sepia: typeof stored.sepia === 'boolean' ? stored.sepia : DEFAULT_READING.sepia,
  };
}
export const saveReading = (prefs: ReadingPrefs, storage = accountStorage) => write(storage, READING_KEY, JSON.stringify(prefs));

export const zoomStep = (zoom: number, direction: 1 | -1) => Math.min(1.5, Math.max(0.9, Math.round((zoom + direction * 0.1) * 100) / 100));

export const RATES = [0.75, 1, 1.25, 1.5, 2] as const;
export type AudioPosition = { part: number; seconds: number; rate?: number };
export const audioKey = (userId: string, lessonId: string, operationId: string) => `qz:lesson-audio:${userId}:${lessonId}:${operationId}`;

/** A saved place in the narration; a part beyond the chapters is ignored, and so is a speed the player does not offer. */
export function loadAudioPosition(key: string, chapters: number, storage = accountStorage): AudioPosition | null {
  const stored = readJson<{ part?: unknown; seconds?: unknown; rate?: unknown }>(storage, key);
  if (!stored || !Number.isInteger(stored.part) || (stored.part as number) < 0 || (stored.part as number) >= chapters) return null;
  const seconds = typeof stored.seconds === 'number' && Number.isFinite(stored.seconds) ? stored.seconds : 0;
  const rate = (RATES as readonly unknown[]).includes(stored.rate) ? (stored.rate as number) : undefined;
  return { part: stored.part as number, seconds, rate };
}
export const saveAudioPosition = (key: string, position: Required<AudioPosition>, storage = accountStorage) => write(storage, key, JSON.stringify(position));
