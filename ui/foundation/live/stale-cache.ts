import { ApiError } from '../api/api-error';

export const CACHE_PREFIX = 'sistema_cache_v1:';
export const CACHE_MAX_AGE_MS = 86_400_000;
export const ACCOUNT_CHANGED_MESSAGE = 'A conta mudou durante a leitura.';

export interface CachedResult<T> {
  data: T;
  /** True when the read failed and this is the stored copy. */
  stale: boolean;
  /** When the data was fetched, in milliseconds since the epoch. */
  at: number;
}

export interface CacheEnvironment {
  storage: Pick<Storage, 'getItem' | 'setItem'>;
  /** The signed-in user's id for local namespacing, or null. */
  readUserId: () => string | null;
  now: () => number;
}

export function cacheKey(userId: string | null, name: string): string {
  return `${CACHE_PREFIX}${userId ?? 'anonymous'}:${name}`;
}

function statusOf(error: unknown): unknown {
  return typeof error === 'object' && error !== null ? (error as { status?: unknown }).status : undefined;
}

function readEntry(env: CacheEnvironment, key: string): { at: number; data: unknown } | null {
  try {
    const raw = env.storage.getItem(key);
    if (raw === null) return null;
    const entry = JSON.parse(raw) as { at?: unknown; data?: unknown };
    if (typeof entry?.at !== 'number' || !('data' in entry)) return null;
    return { at: entry.at, data: entry.data };
  } catch {
    return null;
  }
}

/**
 * Runs a page's loader and keeps a per-user copy of what it returned; when the loader fails
 * for a reason other than the session (401, 403, 499), a copy at most a day old is returned
 * marked stale instead of the error.
 */
export async function cachedRead<T>(
  name: string,
  loader: () => Promise<T>,
  env: CacheEnvironment,
): Promise<CachedResult<T>> {
  const key = cacheKey(env.readUserId(), name);
  const accountChanged = () => cacheKey(env.readUserId(), name) !== key;
  let data: T;
  try {
    data = await loader();
  } catch (error) {
    const status = statusOf(error);
    if (status === 401 || status === 403 || status === 499 || accountChanged()) throw error;
    const entry = readEntry(env, key);
    if (entry && env.now() - entry.at <= CACHE_MAX_AGE_MS) {
      return { data: entry.data as T, stale: true, at: entry.at };
    }
    throw error;
  }
  if (accountChanged()) {
    throw new ApiError(ACCOUNT_CHANGED_MESSAGE, 499);
  }
  const at = env.now();
  try {
    env.storage.setItem(key, JSON.stringify({ at, data }));
  } catch {
    // A full or unavailable storage only costs the fallback copy.
  }
  return { data, stale: false, at };
}
