import type { Composition, PageKey } from './composition';
import { currentRoute } from './routes';
import { preloadPage } from '../lazy/lazy-page';

/**
 * Fetches the script of the page the window's address names (the Núcleo when it names none), and
 * starts that page's first reads when it has a way to.
 * Shown before its script is in, a page waits behind its fallback; fetched while the session
 * is being restored, it is usually in by the time the shell draws it.
 */
export function preloadPlacePage(composition: Composition, location: Pick<Location, 'hash' | 'pathname'> = window.location): void {
  const key = currentRoute(location).split('/')[0] as PageKey;
  const entry = composition.pages[key];
  void preloadPage(entry?.page);
  entry?.prefetch?.();
}
