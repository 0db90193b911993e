import { useCallback, useEffect, useRef, useState } from 'react';

/** Cost drawn at once, and drawn each time the end of what is drawn comes near the screen. */
export const FIRST_COST = 24_000;
export const STEP_COST = 24_000;
// Far enough ahead that the next units are drawn before they scroll into view.
const LOOKAHEAD = '1200px 0px';

const canWatch = () => typeof IntersectionObserver !== 'undefined';

/** How many of the units (from `from`) fit in `budget`; at least one. */
function fitting(costs: number[], from: number, budget: number): number {
  let count = from;
  let spent = 0;
  while (count < costs.length && (count === from || spent + costs[count] <= budget)) spent += costs[count++];
  return count;
}

function scrollingAncestor(element: Element): Element | null {
  for (let node = element.parentElement; node; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node);
    if (overflowY === 'auto' || overflowY === 'scroll') return node;
  }
  return null;
}

/**
 * How many units to draw: those within the first budget, then more whenever the last one
 * drawn comes near the screen (or near the edge of the box that scrolls it), so that a
 * reply of any length is drawn in steps of bounded cost and stays whole as it is scrolled.
 * Where the screen cannot be watched, everything is drawn. Returns the count and the ref
 * for the last unit drawn.
 */
export function useReveal(costs: number[]): { count: number; lastRef: (element: Element | null) => void } {
  const [revealed, setRevealed] = useState(() => (canWatch() ? fitting(costs, 0, FIRST_COST) : costs.length));
  const count = canWatch() ? Math.min(costs.length, Math.max(revealed, fitting(costs, 0, FIRST_COST))) : costs.length;
  const last = useRef<Element | null>(null);
  const costsRef = useRef(costs);
  costsRef.current = costs;
  const lastRef = useCallback((element: Element | null) => {
    last.current = element;
  }, []);

  useEffect(() => {
    const element = last.current;
    if (!element || count >= costs.length) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (!entries.some((entry) => entry.isIntersecting)) return;
        observer.disconnect();
        setRevealed((shown) => fitting(costsRef.current, Math.max(shown, count), STEP_COST));
      },
      { root: scrollingAncestor(element), rootMargin: LOOKAHEAD },
    );
    observer.observe(element);
    return () => observer.disconnect();
  }, [count, costs.length]);

  return { count, lastRef };
}
