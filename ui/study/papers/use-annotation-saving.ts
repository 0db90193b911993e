import { useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { createAnnotationSaver } from './annotation-saver';
import type { UserMark } from './paper-records';

type Saver = ReturnType<typeof createAnnotationSaver>;

/** One serialised saver per paper; failures are kept per paper for the room to show. */
export function useAnnotationSaving() {
  const savers = useRef(new Map<string, { saver: Saver; latest: UserMark[] }>());
  const [failures, setFailures] = useState<Record<string, string | null>>({});

  const actions = useRef({
    save(paperId: string, marks: UserMark[]) {
      let entry = savers.current.get(paperId);
      if (!entry) {
        const saver = createAnnotationSaver(
          (list) => api.updatePaperAnnotations(paperId, list),
          (state) => setFailures((current) => (current[paperId] === state.failure ? current : { ...current, [paperId]: state.failure })),
        );
        entry = { saver, latest: [] };
        savers.current.set(paperId, entry);
      }
      entry.latest = marks;
      entry.saver.save(marks);
    },
    retry: (paperId: string) => savers.current.get(paperId)?.saver.retryNow(),
    /** The marks of a paper that have not reached the service yet, if any. */
    unsaved(paperId: string): UserMark[] | null {
      const entry = savers.current.get(paperId);
      return entry && entry.saver.pending() ? entry.latest : null;
    },
  }).current;

  useEffect(() => {
    const all = savers.current;
    return () => {
      // Lists already on their way still land; only the retries stop.
      for (const { saver } of all.values()) if (!saver.pending()) saver.stop();
    };
  }, []);

  return { ...actions, failure: (paperId: string) => failures[paperId] ?? null, actions };
}
