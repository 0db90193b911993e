import { useHashSnapshot } from '../boot/use-hash-route';
import { currentRoute } from './routes';

const snapshot = () => currentRoute(window.location);

/** The normalised route of the address fragment, following every hash change. */
export function useCurrentRoute(): string {
  return useHashSnapshot(snapshot);
}
