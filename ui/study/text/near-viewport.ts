type Callback = () => void;

const waiting = new Map<Element, Callback>();
let observer: IntersectionObserver | null = null;

// Far enough ahead that formulas are ready before they scroll into view.
const LOOKAHEAD = '800px 0px';

function sharedObserver(): IntersectionObserver {
  observer ??= new IntersectionObserver(
    (entries) => {
      for (const entry of entries) {
        if (!entry.isIntersecting) continue;
        const callback = waiting.get(entry.target);
        observer?.unobserve(entry.target);
        waiting.delete(entry.target);
        callback?.();
      }
    },
    { rootMargin: LOOKAHEAD },
  );
  return observer;
}

export const canWatchViewport = () => typeof IntersectionObserver !== 'undefined';

/** Calls `callback` once when `element` comes near the viewport; returns a canceller. */
export function whenNearViewport(element: Element, callback: Callback): () => void {
  waiting.set(element, callback);
  sharedObserver().observe(element);
  return () => {
    waiting.delete(element);
    observer?.unobserve(element);
  };
}
