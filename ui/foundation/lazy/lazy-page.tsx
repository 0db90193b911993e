import { lazy, useState, type ComponentType } from 'react';

/** Session-storage mark of the one reload a start may spend on a script that failed to load: the time it was spent. */
export const CHUNK_RELOAD_KEY = 'chunk_reload_v1';

/**
 * A start that comes this soon after the mark was written is the reload the mark paid for: it keeps
 * the mark, so a script still missing shows its failure instead of reloading again and again.
 */
export const RELOAD_GUARD_MS = 15_000;

function reloadDocument(): void {
  window.location.reload();
}

/** Re-arms the one reload at each start of the application, except in the start that reload caused. */
export function armChunkReload(now: number = Date.now(), storage: Storage = sessionStorage): void {
  try {
    const spentAt = Number(storage.getItem(CHUNK_RELOAD_KEY));
    if (!(spentAt > 0 && now - spentAt >= 0 && now - spentAt < RELOAD_GUARD_MS)) storage.removeItem(CHUNK_RELOAD_KEY);
  } catch {
    // No session storage: the loader refuses to reload without it.
  }
}

/**
 * Wraps a script import: the first failure of a start (usually an update replaced the scripts
 * under a running document) writes the mark and reloads, never settling so nothing renders the
 * failure; while the mark stands, a failure reaches the caller.
 */
export function withChunkReload<T>(
  load: () => Promise<T>,
  reload: () => void = reloadDocument,
  storage: () => Storage = () => sessionStorage,
): () => Promise<T> {
  return () =>
    load().catch((error: unknown) => {
      try {
        const marks = storage();
        if (marks.getItem(CHUNK_RELOAD_KEY) !== null) throw error;
        marks.setItem(CHUNK_RELOAD_KEY, String(Date.now()));
      } catch {
        // Already spent, or no storage to remember it in: a reload could loop.
        throw error;
      }
      reload();
      return new Promise<T>(() => {});
    });
}

/** Pages whose import failed, each with the way to import it afresh. */
const failedImports = new Set<() => void>();

/** Makes every page whose import failed import again on its next render. */
export function retryFailedImports(): void {
  for (const renew of failedImports) renew();
  failedImports.clear();
}

/** A page made by `lazyPage`: it can fetch its script ahead of its first showing. */
export type LazyPage<P extends object> = ComponentType<P> & {
  /** Fetches the page's script; once it is in, the page shows at once, without its fallback. */
  preload(): Promise<void>;
};

/** Fetches the script of a page made by `lazyPage`; any other component has nothing to fetch. */
export function preloadPage(page: unknown): Promise<void> {
  const preload = (page as Partial<LazyPage<object>> | null)?.preload;
  return typeof preload === 'function' ? preload() : Promise.resolve();
}

/**
 * A lazily loaded page with the one reload per build. A failed import is not final: after
 * `retryFailedImports` the page imports again instead of repeating the cached failure.
 * A page whose script is in (preloaded, or shown before) renders directly: a suspended
 * first render would hold its content back behind the fallback for React's reveal delay.
 */
export function lazyPage<P extends object>(load: () => Promise<{ default: ComponentType<P> }>): LazyPage<P> {
  let loaded: ComponentType<P> | null = null;
  const keep = (module: { default: ComponentType<P> }) => {
    loaded = module.default;
    return module;
  };
  const fresh = () => {
    const renew = () => {
      current = fresh();
    };
    return lazy(() =>
      withChunkReload(() => load().then(keep))().catch((error: unknown) => {
        failedImports.add(renew);
        throw error;
      }),
    );
  };
  let current = fresh();
  let preloading: Promise<void> | null = null;
  function LazyPage(props: P) {
    // Chosen once per showing: switching from the lazy wrapper to the page would remount it.
    const [direct] = useState(() => loaded);
    const Page = direct ?? current;
    return <Page {...props} />;
  }
  // A failed preload is left to the page's own import when it is shown, with its reload.
  LazyPage.preload = () =>
    (preloading ??= load().then(keep).then(
      () => undefined,
      () => {
        preloading = null;
      },
    ));
  return LazyPage;
}
