import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { errorMessage } from '../../foundation/errors/error-message';
import type { DownloadMetrics } from './analytics-rules';

export const DOWNLOADS_REFRESH_MS = 60_000;
export const DOWNLOAD_PERIODS = [7, 30, 90, 365] as const;

const statusOf = (error: unknown) => (error as { status?: unknown } | null)?.status;

/**
 * The download figures for a period. At most one reading runs at a time: a reading asked for while
 * one is in flight runs when it ends, and an answer for a period no longer chosen is dropped.
 * `allowed` stays false until a reading succeeds, so accounts answered with 403 never see the section.
 */
export function useDownloads() {
  const [period, setPeriodState] = useState(30);
  const [data, setData] = useState<DownloadMetrics | null>(null);
  const [allowed, setAllowed] = useState(false);
  const [notAllowed, setNotAllowed] = useState(false);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [readAt, setReadAt] = useState<Date | null>(null);
  const periodRef = useRef(period);
  const reading = useRef(false);
  const again = useRef(false);
  const stopped = useRef(false);

  const read = useCallback(async () => {
    if (reading.current) {
      again.current = true;
      return;
    }
    reading.current = true;
    setLoading(true);
    try {
      do {
        again.current = false;
        const asked = periodRef.current;
        try {
          const answer = await api.getDownloadMetrics<DownloadMetrics>(asked);
          if (stopped.current || asked !== periodRef.current) continue;
          setData(answer);
          setAllowed(true);
          setError(null);
          setReadAt(new Date());
        } catch (problem) {
          if (stopped.current || asked !== periodRef.current || statusOf(problem) === 499) continue;
          if (statusOf(problem) === 403) {
            setNotAllowed(true);
            return;
          }
          setError(errorMessage(problem));
        }
      } while (again.current && !stopped.current);
    } finally {
      reading.current = false;
      if (!stopped.current) setLoading(false);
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
    stopped.current = false;
    return () => {
      stopped.current = true;
      clearInterval(timer);
      document.removeEventListener('visibilitychange', onVisible);
    };
  }, [read]);

  return { period, setPeriod, data, allowed, notAllowed, loading, error, readAt, reload: read };
}
