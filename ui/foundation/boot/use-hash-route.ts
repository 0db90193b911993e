import { useSyncExternalStore } from 'react';

function subscribe(onChange: () => void): () => void {
  window.addEventListener('hashchange', onChange);
  return () => window.removeEventListener('hashchange', onChange);
}

/** The address fragment without its leading "#" or "#/". */
export function currentHashRoute(): string {
  return window.location.hash.replace(/^#\/?/, '');
}

/** A value read from the address fragment, read again at every hash change. */
export function useHashSnapshot<T>(read: () => T): T {
  return useSyncExternalStore(subscribe, read, read);
}

export function useHashRoute(): string {
  return useHashSnapshot(currentHashRoute);
}
