import { useCallback, useEffect, useRef, useState } from 'react';
import { api, isApiError } from '../../foundation/api/client';
import { accountStorage } from '../../foundation/session/account-storage';
import type { GenerationOperation, Id } from './study-records';
import { forgetKey, startOrResume } from './generation-start';
import { inProgress, pollDelaySeconds, sameId } from './study-rules';

const RETRY_MS = 5000;
export const CONNECTION_ERROR = 'Não foi possível atualizar o andamento. Tentando novamente.';

export interface LessonGeneration {
  operation: GenerationOperation | null;
  starting: boolean;
  connectionError: string;
  /** A start is in flight or an operation of the selected track is in progress. */
  busy: boolean;
  /** Starts (or resumes) the next lesson of a track; rejects with the service's error. */
  request(trackId: Id): Promise<GenerationOperation>;
  /** Drops the current follow-up and starts a new one. */
  refresh(): void;
}

/** Follows the lesson generation of the selected track and starts new ones. */
export function useLessonGeneration(trackId: Id | null, userId: string | null, onSucceeded: (trackId: Id) => Promise<void>): LessonGeneration {
  const [operation, setOperation] = useState<GenerationOperation | null>(null);
  const [starting, setStarting] = useState(false);
  const [connectionError, setConnectionError] = useState('');
  const [runTick, setRunTick] = useState(0);
  const shown = useRef<GenerationOperation | null>(null);
  shown.current = operation;
  const inFlight = useRef(new Map<string, Promise<GenerationOperation>>());
  const keys = useRef(new Map<string, string>());
  const handled = useRef(new Set<string>());
  const succeeded = useRef(onSucceeded);
  succeeded.current = onSucceeded;
  const selected = useRef(trackId);
  selected.current = trackId;

  useEffect(() => {
    setOperation((current) => (current && trackId !== null && sameId(current.track_id, trackId) ? current : null));
    setStarting(trackId !== null && inFlight.current.has(String(trackId)));
    setConnectionError('');
    if (trackId === null || !userId) return undefined;
    const controller = new AbortController();
    let timer: ReturnType<typeof setTimeout> | undefined;
    const later = (ms: number) => {
      timer = setTimeout(poll, ms);
    };
    async function poll(): Promise<void> {
      let latest: GenerationOperation | null;
      try {
        latest = await api.getLatestLessonGeneration<GenerationOperation | null>(trackId!, controller.signal);
      } catch (error) {
        if (controller.signal.aborted) return;
        if (isApiError(error) && (error.status === 401 || error.status === 499)) return;
        setConnectionError(CONNECTION_ERROR);
        later(RETRY_MS);
        return;
      }
      if (controller.signal.aborted) return;
      setOperation(latest);
      setConnectionError('');
      if (!latest) return;
      if (latest.status === 'SUCCEEDED') {
        forgetKey(accountStorage, keys.current, userId!, trackId!);
        const id = String(latest.operation_id);
        if (handled.current.has(id)) return;
        handled.current.add(id);
        try {
          await succeeded.current(trackId!);
        } catch {
          handled.current.delete(id);
          if (!controller.signal.aborted) later(RETRY_MS);
        }
      } else if (inProgress(latest)) {
        later(pollDelaySeconds(latest) * 1000);
      }
    }
    void poll();
    return () => {
      controller.abort();
      clearTimeout(timer);
    };
  }, [trackId, userId, runTick]);

  const refresh = useCallback(() => setRunTick((tick) => tick + 1), []);

  const request = useCallback(
    (target: Id) => {
      const existing = inFlight.current.get(String(target));
      if (existing) return existing;
      if (!userId) return Promise.reject(new Error('Sessão sem usuário — entre novamente'));
      const isSelected = sameId(selected.current, target);
      if (isSelected) setStarting(true);
      const pending = startOrResume({ api, storage: accountStorage, userId, trackId: target, shown: shown.current, keys: keys.current })
        .then((result) => {
          if (sameId(selected.current, target)) setOperation(result);
          return result;
        })
        .finally(() => {
          inFlight.current.delete(String(target));
          if (sameId(selected.current, target)) {
            setStarting(false);
            refresh();
          }
        });
      inFlight.current.set(String(target), pending);
      return pending;
    },
    [userId, refresh],
  );

  const mine = operation && trackId !== null && sameId(operation.track_id, trackId) ? operation : null;
  return { operation: mine, starting, connectionError, busy: starting || inProgress(mine), request, refresh };
}
