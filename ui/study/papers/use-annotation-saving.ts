import { useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { createAnnotationSaver, type SaverState } from './annotation-saver';
import type { UserMark } from './paper-records';
import { markName, markProblem } from './user-marks';

type Saver = ReturnType<typeof createAnnotationSaver>;

type Report = Pick<SaverState, 'failure' | 'refused'>;
const NOTHING: Report = { failure: null, refused: null };

/** One serialised saver per paper; failures and refused marks are kept per paper for the room to show. */
export function useAnnotationSaving() {
  const savers = useRef(new Map<string, { saver: Saver; latest: UserMark[] }>());
  const [reports, setReports] = useState<Record<string, Report>>({});

  const actions = useRef({
    save(paperId: string, marks: UserMark[]) {
      let entry = savers.current.get(paperId);
      if (!entry) {
        const saver = createAnnotationSaver(
          (list) => api.updatePaperAnnotations(paperId, list),
          ({ failure, refused }) =>
            setReports((current) => {
              const before = current[paperId] ?? NOTHING;
              return before.failure === failure && before.refused === refused ? current : { ...current, [paperId]: { failure, refused } };
            }),
          { check: markProblem, name: markName },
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

  return { ...actions, report: (paperId: string) => reports[paperId] ?? NOTHING, actions };
}
