import { useSyncExternalStore } from 'react';

function subscribe(onChange: () => void): () => void {
  window.addEventListener('hashchange', onChange);
  return () => window.removeEventListener('hashchange', onChange);
}

/** The address fragment without its leading "#" or "#/". */
export function currentHashRoute(): string {
  return window.location.hash.replace(/^#\/?/, '');
}

export function useHashRoute(): string {
  return useSyncExternalStore(subscribe, currentHashRoute, currentHashRoute);
}
