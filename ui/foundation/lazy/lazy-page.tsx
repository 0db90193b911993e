import { lazy, type ComponentType } from 'react';
import { buildInfo } from '../boot/build-info';

/** Local-storage mark of the one reload a build may spend on a script that failed to load. */
export const CHUNK_RELOAD_KEY = 'chunk_reload_v1';

export const THIS_BUILD = `${buildInfo.version} ${buildInfo.revision} ${buildInfo.builtAt}`;

function reloadDocument(): void {
  window.location.reload();
}

/**
 * Wraps a script import: the first failure of a build (usually an update replaced the scripts
 * under a running document) marks the build in storage and reloads, never settling so nothing
 * renders the failure; any later failure of the same build reaches the caller. A script that is
 * missing from the build itself therefore costs one reload, not one on every start.
 */
export function withChunkReload<T>(
  load: () => Promise<T>,
  reload: () => void = reloadDocument,
  build: string = THIS_BUILD,
): () => Promise<T> {
  return () =>
    load().catch((error: unknown) => {
      try {
        if (localStorage.getItem(CHUNK_RELOAD_KEY) === build) throw error;
        localStorage.setItem(CHUNK_RELOAD_KEY, build);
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

/**
 * A lazily loaded page with the one reload per build. A failed import is not final: after
 * `retryFailedImports` the page imports again instead of repeating the cached failure.
 */
export function lazyPage<P extends object>(load: () => Promise<{ default: ComponentType<P> }>): ComponentType<P> {
  const fresh = () => {
    const renew = () => {
      current = fresh();
    };
    return lazy(() =>
      withChunkReload(load)().catch((error: unknown) => {
        failedImports.add(renew);
        throw error;
      }),
    );
  };
  let current = fresh();
  return function LazyPage(props: P) {
    const Current = current;
    return <Current {...props} />;
  };
}
