import { sessionStore } from './current-session';
import type { SessionRecord } from './session-record';
import type { SessionStore } from './session-store';

let early: Promise<SessionRecord | null> | null = null;

/**
 * Starts reading the vault while the boot still waits for its stylesheet, so the session
 * layer usually finds the answer ready when it mounts. Only ever for the main window.
 */
export function restoreSessionEarly(): Promise<SessionRecord | null> {
  early = sessionStore.restore();
  early.catch(() => {
    // Handled when the session layer takes it.
  });
  return early;
}

/** The early read for the first session layer to mount; every later mount reads afresh. */
export function takeSessionRestore(store: SessionStore): Promise<SessionRecord | null> {
  if (store === sessionStore && early) {
    const pending = early;
    early = null;
    return pending;
  }
  return store.restore();
}
