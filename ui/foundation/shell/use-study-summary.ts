import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../api/client';
import { useLiveRefresh } from '../live/use-live-refresh';
import { EMPTY_STUDY, type StudySummary, type StudyTrackSummary } from './shelf-map';

export const STUDY_REFRESH_MS = 120_000;

export interface StudyClient {
  listStudyTracks: () => Promise<unknown>;
  getStudyReviewStats: () => Promise<unknown>;
}

/** Tracks and reviews due today for the study shelves; each failing part keeps its earlier value. */
export function useStudySummary(enabled: boolean, client: StudyClient = api): [StudySummary, () => Promise<void>] {
  const [summary, setSummary] = useState<StudySummary>(EMPTY_STUDY);
  const enabledRef = useRef(enabled);
  enabledRef.current = enabled;

  const refresh = useCallback(async () => {
    if (!enabledRef.current) return;
    const [tracks, stats] = await Promise.allSettled([client.listStudyTracks(), client.getStudyReviewStats()]);
    if (!enabledRef.current) return;
    setSummary((previous) => {
      const next = { ...previous };
      if (tracks.status === 'fulfilled') {
        // A non-list answer counts as no tracks.
        next.tracks = Array.isArray(tracks.value) ? (tracks.value as StudyTrackSummary[]) : [];
        next.loaded = true;
      }
      const due = stats.status === 'fulfilled' ? (stats.value as { due_today?: unknown } | null)?.due_today : undefined;
      if (typeof due === 'number') next.dueToday = due;
      return next;
    });
  }, [client]);

  useEffect(() => {
    if (enabled) void refresh();
    else setSummary(EMPTY_STUDY);
  }, [enabled, refresh]);

  useLiveRefresh(refresh, ['STUDY'], STUDY_REFRESH_MS);
  return [summary, refresh];
}
