import { useEffect } from 'react';
import { useComposition } from './composition';
import { preloadPage } from '../lazy/lazy-page';

// Once inside, the shelves' scripts are fetched one by one while the window is idle, so that a
// first visit shows its page at once instead of a fallback. The current page is not delayed:
// each fetch waits for an idle moment, and a page already shown costs nothing.
const idle = (run: () => void): (() => void) => {
  if (typeof requestIdleCallback === 'function') {
    const handle = requestIdleCallback(run, { timeout: 2000 });
    return () => cancelIdleCallback(handle);
  }
  const timer = setTimeout(run, 200);
  return () => clearTimeout(timer);
};

export function usePagePreload(inside: boolean): void {
  const { pages } = useComposition();
  useEffect(() => {
    if (!inside) return;
    const waiting = Object.values(pages).map((entry) => entry?.page);
    let cancel = () => {};
    let stopped = false;
    const next = () => {
      if (waiting.length === 0 || stopped) return;
      const page = waiting.shift();
      cancel = idle(() => void preloadPage(page).then(next));
    };
    next();
    return () => {
      stopped = true;
      cancel();
    };
  }, [inside, pages]);
}
