import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import type { Id, SourcesAnswer, TrackSource } from './study-records';

export interface SourcesState {
  loading: boolean;
  error: boolean;
  sources: TrackSource[];
  indexing: number;
  configured: boolean;
}

const EMPTY: SourcesState = { loading: true, error: false, sources: [], indexing: 0, configured: true };
const SILENT_POLL_MS = 5000;

/** The track's sources; reloads silently every five seconds while some are being indexed. */
export function useTrackSources(trackId: Id | null, reloadKey: number) {
  const [state, setState] = useState<SourcesState>(EMPTY);
  const sequence = useRef(0);

  const load = useCallback(
    async (silent: boolean) => {
      if (trackId === null) return;
      const mine = ++sequence.current;
      if (!silent) setState((current) => ({ ...current, loading: true, error: false }));
      try {
        const answer = await api.listTrackSources<SourcesAnswer>(trackId);
        if (mine !== sequence.current) return;
        setState({
          loading: false,
          error: false,
          sources: Array.isArray(answer?.sources) ? answer.sources : [],
          indexing: answer?.indexing ?? 0,
          configured: answer?.configured !== false,
        });
      } catch {
        if (mine === sequence.current) setState((current) => ({ ...current, loading: false, error: true }));
      }
    },
    [trackId],
  );

  useEffect(() => {
    setState(EMPTY);
    void load(false);
    return () => {
      sequence.current += 1;
    };
  }, [load]);

  useEffect(() => {
    if (reloadKey > 0) void load(true);
  }, [reloadKey, load]);

  useEffect(() => {
    if (state.indexing <= 0) return undefined;
    const timer = setInterval(() => void load(true), SILENT_POLL_MS);
    return () => clearInterval(timer);
  }, [state.indexing, load]);

  return { state, reload: load };
}
