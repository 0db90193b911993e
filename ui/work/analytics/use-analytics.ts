import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { useLiveRefresh } from '../../foundation/live/use-live-refresh';
import { useStaleCache } from '../../foundation/live/use-stale-cache';
import type { ExpLogEntry } from '../../game/nucleo/points-history-data';
import type { AnalyticsSummary } from './analytics-summary';

export const ANALYTICS_EVENT_TYPES = ['CARD', 'EXP', 'STUDY', 'SPRINT'];
const POINTS_LOG_SIZE = 60;

/** The summary through the stale cache, then the points log; a failed log only hides its chart. */
export function useAnalytics() {
  const summary = useStaleCache<AnalyticsSummary>('analytics', () => api.getAnalytics<AnalyticsSummary>());
  const [log, setLog] = useState<ExpLogEntry[] | null>(null);
  const logRead = useRef(0);

  const loadLog = useCallback(async () => {
    const mine = ++logRead.current;
    try {
      const entries = await api.getGameExpLog<ExpLogEntry[]>(POINTS_LOG_SIZE);
      if (mine === logRead.current) setLog(Array.isArray(entries) ? entries : []);
    } catch {
      if (mine === logRead.current) setLog(null);
    }
  }, []);

  const { reload: reloadSummary, at, error } = summary;
  // Whatever the summary's outcome, the log is asked once the summary's read is over.
  useEffect(() => {
    if (at !== null || error) void loadLog();
  }, [at, error, loadLog]);

  const reload = useCallback(() => reloadSummary(), [reloadSummary]);
  useLiveRefresh(reload, ANALYTICS_EVENT_TYPES);
  return { ...summary, log, reload };
}
