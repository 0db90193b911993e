import { lazy, type ComponentType, type LazyExoticComponent } from 'react';

/** Session-storage mark of the one reload a start may spend on a page script that failed to load. */
export const CHUNK_RELOAD_KEY = 'chunk_reload_v1';

function reloadDocument(): void {
  window.location.reload();
}

/**
 * Wraps a page import: the first failure in a start (usually an update replaced the page
 * scripts under a running document) marks session storage and reloads, never settling so
 * nothing renders the failure; a second failure reaches the page area.
 */
export function withChunkReload<T>(load: () => Promise<T>, reload: () => void = reloadDocument): () => Promise<T> {
  return () =>
    load().catch((error: unknown) => {
      try {
        if (sessionStorage.getItem(CHUNK_RELOAD_KEY) !== null) throw error;
        sessionStorage.setItem(CHUNK_RELOAD_KEY, String(Date.now()));
      } catch {
        // Already spent, or no storage to remember it in: a reload could loop.
        throw error;
      }
      reload();
      return new Promise<T>(() => {});
    });
}

/** A lazily loaded page component with the one-shot reload. */
export function lazyPage<P extends object>(
  load: () => Promise<{ default: ComponentType<P> }>,
): LazyExoticComponent<ComponentType<P>> {
  return lazy(withChunkReload(load));
}

/** Called when the application mounts, so each successful start re-arms exactly one reload. */
export function rearmChunkReload(): void {
  try {
    sessionStorage.removeItem(CHUNK_RELOAD_KEY);
  } catch {
    // No storage, no mark to clear.
  }
}
