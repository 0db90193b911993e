import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { useLiveRefresh } from '../../foundation/live/use-live-refresh';
import { challengeClaims, loadNucleoData, type NucleoData } from './nucleo-data';
import { nucleoClient as client, takeEarlyDay } from './nucleo-prefetch';

export const NUCLEO_EVENT_TYPES = ['CARD', 'SPRINT', 'POMODORO', 'STUDY', 'QUEST', 'DAILY', 'EXP', 'LEVEL', 'STAMINA', 'PENALTY'];

/**
 * The study flag for the reads: while the module list is not known, a promise of it. A showing
 * that began before the answer keeps that promise (resolved by the answer) until the flag changes,
 * so the answer completes the first read instead of starting another.
 */
function useStudyFlag(studyOn: boolean | null): boolean | Promise<boolean> {
  const [answer] = useState(() => {
    let resolve: (on: boolean) => void = () => undefined;
    const promise = new Promise<boolean>((settle) => (resolve = settle));
    return { promise, resolve, first: null as boolean | null, awaited: studyOn === null };
  });
  if (studyOn !== null && answer.first === null) {
    answer.first = studyOn;
    answer.resolve(studyOn);
  }
  return studyOn === null || (answer.awaited && studyOn === answer.first) ? answer.promise : studyOn;
}

/**
 * The day as the Núcleo shows it, reloaded live; null until the first read finished. `studyOn` is
 * null while the module list is not known: the first read starts at once and its study part waits
 * for the answer, instead of a read without study that the answer would make redo.
 */
export function useNucleoData(studyOn: boolean | null): { data: NucleoData | null; reload: () => Promise<void> } {
  const [data, setData] = useState<NucleoData | null>(null);
  const generation = useRef(0);
  // A read started at start-up for a restored session is this showing's first read.
  const [earlyDay] = useState(takeEarlyDay);
  const firstRead = useRef(earlyDay?.data ?? null);
  const [claims] = useState(() => earlyDay?.claims ?? challengeClaims(client.reivindicarDesafio));
  const study = useStudyFlag(studyOn);
  useEffect(() => {
    if (studyOn !== null) earlyDay?.answerStudy(studyOn);
  }, [earlyDay, studyOn]);

  const reload = useCallback(async () => {
    const mine = ++generation.current;
    const early = firstRead.current;
    firstRead.current = null;
    const next = await (early ?? loadNucleoData(client, study, new Date(), claims));
    if (mine === generation.current) setData(next);
  }, [study, claims]);

  const latestReload = useRef(reload);
  latestReload.current = reload;

  useEffect(() => {
    void reload();
  }, [reload]);

  // Once per showing: ask the service to pull outside sources, then read again.
  useEffect(() => {
    let shown = true;
    api.triggerSync().then(
      () => shown && void latestReload.current(),
      () => undefined,
    );
    return () => {
      shown = false;
      generation.current += 1;
    };
  }, []);

  useLiveRefresh(reload, NUCLEO_EVENT_TYPES);
  return { data, reload };
}
