import { useSyncExternalStore } from 'react';
import { currentRoute } from './routes';

function subscribe(onChange: () => void): () => void {
  window.addEventListener('hashchange', onChange);
  return () => window.removeEventListener('hashchange', onChange);
}

const snapshot = () => currentRoute(window.location);

/** The normalised route of the address fragment, following every hash change. */
export function useCurrentRoute(): string {
  return useSyncExternalStore(subscribe, snapshot, snapshot);
}
