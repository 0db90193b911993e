import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { errorMessage } from '../../foundation/errors/error-message';
import type { DownloadMetrics } from './analytics-rules';

export const DOWNLOADS_REFRESH_MS = 60_000;
export const DOWNLOAD_PERIODS = [7, 30, 90, 365] as const;

const statusOf = (error: unknown) => (error as { status?: unknown } | null)?.status;

/**
 * The download figures for a period. Every reading is numbered and only the newest one may land,
 * so a period chosen while an older reading is in flight is never lost to it.
 */
export function useDownloads() {
  const [period, setPeriodState] = useState(30);
  const [data, setData] = useState<DownloadMetrics | null>(null);
  const [notAllowed, setNotAllowed] = useState(false);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [readAt, setReadAt] = useState<Date | null>(null);
  const latest = useRef(0);
  const periodRef = useRef(period);

  const read = useCallback(async () => {
    const mine = ++latest.current;
    setLoading(true);
    try {
      const answer = await api.getDownloadMetrics<DownloadMetrics>(periodRef.current);
      if (mine !== latest.current) return;
      setData(answer);
      setError(null);
      setReadAt(new Date());
    } catch (problem) {
      if (mine !== latest.current || statusOf(problem) === 499) return;
      if (statusOf(problem) === 403) setNotAllowed(true);
      else setError(errorMessage(problem));
    } finally {
      if (mine === latest.current) setLoading(false);
    }
  }, []);

  const setPeriod = useCallback(
    (days: number) => {
      periodRef.current = days;
      setPeriodState(days);
      setData(null);
      void read();
    },
    [read],
  );

  useEffect(() => {
    void read();
    const tick = () => document.visibilityState === 'visible' && void read();
    const timer = setInterval(tick, DOWNLOADS_REFRESH_MS);
    const onVisible = () => document.visibilityState === 'visible' && void read();
    document.addEventListener('visibilitychange', onVisible);
    return () => {
      latest.current += 1;
      clearInterval(timer);
      document.removeEventListener('visibilitychange', onVisible);
    };
  }, [read]);

  return { period, setPeriod, data, notAllowed, loading, error, readAt, reload: read };
}
