import { useEffect, useRef } from 'react';
import { addActiveSeconds } from './lesson-storage';

export const FLUSH_EVERY_MS = 5000;

/**
 * Counts active study time into storage: time passes from a mark, and is added at every flush only while
 * the document is visible. Hiding the document adds the time up to then; showing it again only moves the mark.
 */
export class ActiveClock {
  private mark: number;
  constructor(
    private readonly add: (seconds: number) => void,
    private readonly now: () => number,
    private readonly visible: () => boolean,
  ) {
    this.mark = now();
  }

  flush(): void {
    const at = this.now();
    if (this.visible()) this.add((at - this.mark) / 1000);
    this.mark = at;
  }

  /** To call on every visibility change. */
  visibilityChanged(): void {
    if (this.visible()) this.mark = this.now();
    else {
      this.add((this.now() - this.mark) / 1000);
      this.mark = this.now();
    }
  }
}

/** Counts into the lesson's stored active time while `counting`; flushing when counting stops. Answers a flush for submitting. */
export function useActiveTime(lessonId: string | null, counting: boolean): () => void {
  const clock = useRef<ActiveClock | null>(null);
  useEffect(() => {
    if (!lessonId || !counting) return undefined;
    const current = new ActiveClock(
      (seconds) => addActiveSeconds(lessonId, seconds),
      () => Date.now(),
      () => document.visibilityState !== 'hidden',
    );
    clock.current = current;
    const timer = window.setInterval(() => current.flush(), FLUSH_EVERY_MS);
    const onVisibility = () => current.visibilityChanged();
    document.addEventListener('visibilitychange', onVisibility);
    return () => {
      window.clearInterval(timer);
      document.removeEventListener('visibilitychange', onVisibility);
      current.flush();
      if (clock.current === current) clock.current = null;
    };
  }, [lessonId, counting]);
  return () => clock.current?.flush();
}
