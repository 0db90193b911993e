import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { errorMessage } from '../../foundation/errors/error-message';

/** What the console shares with its tabs: one action at a time, one error line, the refresh signal. */
export interface ConsoleState {
  capabilities: readonly string[];
  busy: boolean;
  setBusy(busy: boolean): void;
  setError(message: string | null): void;
  /** Grows on every "Atualizar". */
  refresh: number;
}

export const statusOf = (error: unknown) => (error as { status?: unknown } | null)?.status;

/** Shows a failure in the console's error line, unless the request was dropped by a session change. */
export function reportTo(state: Pick<ConsoleState, 'setError'>, problem: unknown): void {
  if (statusOf(problem) !== 499) state.setError(errorMessage(problem));
}

/**
 * Reads one console path whenever it or the refresh signal changes; only the newest reading may
 * land. A null path reads nothing.
 */
export function useAdminRead<T>(path: string | null, state: Pick<ConsoleState, 'setError' | 'refresh'>) {
  const [data, setData] = useState<T | null>(null);
  const [loading, setLoading] = useState(false);
  const latest = useRef(0);
  const { setError, refresh } = state;

  const read = useCallback(async () => {
    const mine = ++latest.current;
    if (path === null) {
      setData(null);
      return;
    }
    setLoading(true);
    try {
      const answer = await api.admin<T>(path);
      if (mine === latest.current) setData(answer);
    } catch (problem) {
      if (mine === latest.current) reportTo({ setError }, problem);
    } finally {
      if (mine === latest.current) setLoading(false);
    }
  }, [path, setError]);

  useEffect(() => {
    void read();
  }, [read, refresh]);
  useEffect(
    () => () => {
      latest.current += 1;
    },
    [],
  );

  return { data, loading, reload: read };
}
