import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { isApiError } from '../../foundation/api/api-error';
import { FINAL_POLL_STATUSES, inProgress, pollDelay, type Narration } from './narration-rules';

const messageOf = (error: unknown) => (error instanceof Error && error.message ? error.message : 'Falha ao consultar o áudio da aula.');

/**
 * The narration of one lesson: checked on entry, prepared on request and polled while in progress.
 * Every answer is dropped once the lesson changed or the player went away.
 */
export function useNarration(lessonId: string) {
  const [narration, setNarration] = useState<Narration | null>(null);
  const [checking, setChecking] = useState(true);
  const [preparing, setPreparing] = useState(false);
  const [error, setError] = useState('');
  const [connectionNote, setConnectionNote] = useState('');
  const loads = useRef(0);
  const aborter = useRef<AbortController | null>(null);
  const failures = useRef(0);

  const check = useCallback(() => {
    const mine = ++loads.current;
    aborter.current?.abort();
    const controller = new AbortController();
    aborter.current = controller;
    setNarration(null);
    setChecking(true);
    setError('');
    setConnectionNote('');
    failures.current = 0;
    api.getStudyNarration<Narration>(lessonId, controller.signal).then(
      (answer) => mine === loads.current && setNarration(answer ?? null),
      (failure: unknown) => mine === loads.current && !controller.signal.aborted && setError(messageOf(failure)),
    ).finally(() => mine === loads.current && setChecking(false));
  }, [lessonId]);

  useEffect(() => {
    check();
    return () => {
      loads.current += 1;
      aborter.current?.abort();
    };
  }, [check]);

  const status = narration?.status;
  useEffect(() => {
    if (!inProgress(narration)) return undefined;
    const mine = loads.current;
    const timer = window.setTimeout(() => {
      api.getStudyNarration<Narration>(lessonId, aborter.current?.signal).then(
        (answer) => {
          if (mine !== loads.current) return;
          failures.current = 0;
          setConnectionNote('');
          setNarration(answer ?? null);
        },
        (failure: unknown) => {
          if (mine !== loads.current) return;
          if (isApiError(failure) && FINAL_POLL_STATUSES.includes(failure.status ?? 0)) {
            setNarration(null);
            setError(messageOf(failure));
            return;
          }
          failures.current += 1;
          setConnectionNote('A conexão foi interrompida. Estamos verificando o andamento da preparação.');
          // A new object with the same state schedules the next, slower poll.
          setNarration((current) => (current ? { ...current } : current));
        },
      );
    }, pollDelay(failures.current));
    return () => window.clearTimeout(timer);
  }, [lessonId, narration, status]);

  const prepare = useCallback(async () => {
    const mine = loads.current;
    setPreparing(true);
    setError('');
    try {
      const answer = await api.prepareStudyNarration<Narration>(lessonId, aborter.current?.signal);
      if (mine === loads.current) setNarration(answer ?? null);
    } catch (failure) {
      if (mine === loads.current) setError(messageOf(failure));
    } finally {
      if (mine === loads.current) setPreparing(false);
    }
  }, [lessonId]);

  return { narration, checking, preparing, error, connectionNote, prepare, reload: check };
}
