// The longest main-thread task while a view is drawn, from the browser's long-task
// entries (tasks of 50 ms and more), beside the drawing's whole time.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import type { ReactNode } from 'react';

export interface Drawing {
  /** From the render call until `done` holds and a frame has been painted. */
  ms: number;
  /** Longest task meanwhile, including the render call; 0 when every task stayed under 50 ms. */
  longestTask: number;
}

export const nextPaint = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

/** Collects long tasks from now; `stop` gives the longest (0 for none). */
export function watchLongTasks(): { stop: () => Promise<number> } {
  const tasks: number[] = [];
  const observer = new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) tasks.push(entry.duration);
  });
  observer.observe({ type: 'longtask' });
  return {
    stop: async () => {
      // Long-task entries are delivered after the task; one more frame lets the last one in.
      await nextPaint();
      for (const entry of observer.takeRecords()) tasks.push(entry.duration);
      observer.disconnect();
      return largest(tasks);
    },
  };
}

/** Draws `view` in a fresh root, waits until `done()` holds, and removes it again. */
export async function timeDrawing(view: ReactNode, done: () => boolean = () => true): Promise<Drawing> {
  const tasks = watchLongTasks();
  const host = document.createElement('div');
  document.getElementById('stage')!.append(host);
  const root = createRoot(host);
  const start = performance.now();
  flushSync(() => root.render(view));
  const renderCall = performance.now() - start;
  await nextPaint();
  while (!done()) await nextPaint();
  const ms = performance.now() - start;
  const longest = await tasks.stop();
  root.unmount();
  host.remove();
  // Taking a large drawing down is a long task of its own: let it end before anything else is timed.
  await nextPaint();
  return { ms, longestTask: Math.max(renderCall >= 50 ? renderCall : 0, longest) };
}

/** Largest of `values` (0 for none) without spreading them into a call. */
export const largest = (values: Iterable<number>) => {
  let max = 0;
  for (const value of values) if (value > max) max = value;
  return max;
};
