import { useCallback, useEffect, useRef, useState } from 'react';
import { accountStorage } from '../session/account-storage';
import { currentLocalUserId } from '../session/local-user';
import { cachedRead, type CachedResult, type CacheEnvironment } from './stale-cache';

const windowCache: CacheEnvironment = {
  storage: accountStorage,
  readUserId: currentLocalUserId,
  now: () => Date.now(),
};

/** The page-facing form of the cache: cached(name, loader) → {data, stale, at}. */
export function cached<T>(name: string, loader: () => Promise<T>): Promise<CachedResult<T>> {
  return cachedRead(name, loader, windowCache);
}

export interface StaleCacheState<T> {
  data: T | undefined;
  /** True while the shown data is the stored copy of a failed read. */
  stale: boolean;
  /** Time of the shown data. */
  at: number | null;
  /** The last read's error when no copy could stand in for it. */
  error: unknown;
  loading: boolean;
  /** Runs the loader again; hand it to useLiveRefresh. */
  reload: () => Promise<void>;
}

function isSessionChange(error: unknown): boolean {
  return typeof error === 'object' && error !== null && (error as { status?: unknown }).status === 499;
}

/**
 * Loads a page's data through the stale-fallback cache when mounted and whenever `name`
 * changes. Answers of superseded reads are dropped; a 499 counts as a read that never happened.
 */
export function useStaleCache<T>(name: string, loader: () => Promise<T>): StaleCacheState<T> {
  const [state, setState] = useState<Omit<StaleCacheState<T>, 'reload'>>({
    data: undefined,
    stale: false,
    at: null,
    error: null,
    loading: true,
  });
  const latestLoader = useRef(loader);
  latestLoader.current = loader;
  const generation = useRef(0);

  const reload = useCallback(async () => {
    const mine = ++generation.current;
    try {
      const result = await cached(name, () => latestLoader.current());
      if (mine !== generation.current) return;
      setState({ data: result.data, stale: result.stale, at: result.at, error: null, loading: false });
    } catch (error) {
      if (mine !== generation.current || isSessionChange(error)) return;
      setState((previous) => ({ ...previous, error, loading: false }));
    }
  }, [name]);

  useEffect(() => {
    setState((previous) => ({ ...previous, loading: true }));
    void reload();
    return () => {
      generation.current += 1;
    };
  }, [reload]);

  return { ...state, reload };
}
