import type { AccountStorage } from '../../foundation/session/account-storage';
import { cacheKey } from '../../foundation/live/stale-cache';

/** How many searches keep a fallback copy: enough for going back and forth, not a copy per keystroke. */
export const NOTES_CACHE_LIMIT = 12;

function storedAt(raw: string | null): number {
  try {
    const at = raw === null ? NaN : (JSON.parse(raw) as { at?: unknown }).at;
    return typeof at === 'number' ? at : 0;
  } catch {
    return 0;
  }
}

/** Drops this user's oldest note-list copies beyond `limit`. */
export function boundNotesCache(storage: AccountStorage, userId: string | null, limit = NOTES_CACHE_LIMIT): void {
  const prefix = cacheKey(userId, 'notes:');
  const entries: { key: string; at: number }[] = [];
  for (let index = 0; index < storage.length; index += 1) {
    const key = storage.key(index);
    if (key?.startsWith(prefix)) entries.push({ key, at: storedAt(storage.getItem(key)) });
  }
  entries.sort((a, b) => b.at - a.at);
  for (const { key } of entries.slice(limit)) storage.removeItem(key);
}
