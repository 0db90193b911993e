import { useEffect } from 'react';
import { useComposition } from './composition';

type Preloadable = { preload?: () => Promise<void> };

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
    const waiting = Object.values(pages).flatMap((entry) => {
      const page = entry?.page as Preloadable | null | undefined;
      return page?.preload ? [page.preload] : [];
    });
    let cancel = () => {};
    let stopped = false;
    const next = () => {
      const preload = waiting.shift();
      if (!preload || stopped) return;
      cancel = idle(() => void preload().then(next));
    };
    next();
    return () => {
      stopped = true;
      cancel();
    };
  }, [inside, pages]);
}
