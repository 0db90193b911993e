import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { errorMessage } from '../../foundation/errors/error-message';
import { useLiveRefresh } from '../../foundation/live/use-live-refresh';
import { cached } from '../../foundation/live/use-stale-cache';
import type { BoardColumn, BoardData, BoardLabel, BoardStats } from './board-model';

export const BOARD_EVENT_TYPES = ['CARD', 'LABEL', 'SPRINT', 'POMODORO', 'STAMINA'];

export interface Energy {
  current: number;
  max: number | null;
}

export interface BoardState {
  /** null until a board was first shown. */
  columns: BoardColumn[] | null;
  canFinalizeSprint: boolean;
  /** When the board shown is the cached copy of a failed read, the time it was fetched. */
  staleAt: number | null;
  error: string | null;
  loading: boolean;
  labels: BoardLabel[];
  stats: BoardStats | null;
  energy: Energy | null;
}

const isSessionChange = (error: unknown) => (error as { status?: unknown } | null)?.status === 499;

/**
 * The board and its side data (labels, statistics, energy), reloaded live. While any card's move
 * is in flight a board reload leaves the columns as they are, so it cannot undo an optimistic move.
 */
export function useBoard() {
  const [state, setState] = useState<BoardState>({
    columns: null,
    canFinalizeSprint: false,
    staleAt: null,
    error: null,
    loading: true,
    labels: [],
    stats: null,
    energy: null,
  });
  const moving = useRef(new Set<string>());
  const [movingIds, setMovingIds] = useState<ReadonlySet<string>>(new Set());
  const boardGeneration = useRef(0);
  const sideGeneration = useRef(0);
  const alive = useRef(true);

  const loadBoard = useCallback(async () => {
    const mine = ++boardGeneration.current;
    try {
      const result = await cached('board', () => api.getBoard<BoardData>());
      if (mine !== boardGeneration.current || !alive.current) return;
      setState((previous) => ({
        ...previous,
        columns: moving.current.size > 0 && previous.columns ? previous.columns : (result.data?.columns ?? []),
        canFinalizeSprint: result.data?.can_finalize_sprint === true,
        staleAt: result.stale ? result.at : null,
        error: null,
        loading: false,
      }));
    } catch (error) {
      if (mine !== boardGeneration.current || !alive.current || isSessionChange(error)) return;
      setState((previous) => ({ ...previous, error: errorMessage(error), loading: false }));
    }
  }, []);

  const loadSide = useCallback(async () => {
    const mine = ++sideGeneration.current;
    const [labels, stats, profile] = await Promise.allSettled([
      api.getBoardLabels<BoardLabel[]>(),
      api.getBoardStats<BoardStats>(),
      api.getGameProfile<{ stamina_current?: number; stamina_max?: number }>(),
    ]);
    if (mine !== sideGeneration.current || !alive.current) return;
    setState((previous) => ({
      ...previous,
      labels: labels.status === 'fulfilled' && Array.isArray(labels.value) ? labels.value : previous.labels,
      stats: stats.status === 'fulfilled' && stats.value ? stats.value : previous.stats,
      energy:
        profile.status === 'fulfilled'
          ? typeof profile.value?.stamina_current === 'number'
            ? { current: profile.value.stamina_current, max: profile.value.stamina_max ?? null }
            : null
          : previous.energy,
    }));
  }, []);

  const reloadAll = useCallback(() => Promise.all([loadBoard(), loadSide()]).then(() => undefined), [loadBoard, loadSide]);

  useEffect(() => {
    alive.current = true;
    void reloadAll();
    return () => {
      alive.current = false;
    };
  }, [reloadAll]);
  useLiveRefresh(reloadAll, BOARD_EVENT_TYPES);

  const setColumns = useCallback((change: (columns: readonly BoardColumn[]) => BoardColumn[]) => {
    setState((previous) => ({ ...previous, columns: change(previous.columns ?? []) }));
  }, []);

  const setMoving = useCallback((cardId: string, on: boolean) => {
    if (on) moving.current.add(cardId);
    else moving.current.delete(cardId);
    setMovingIds(new Set(moving.current));
  }, []);

  const setEnergyNow = useCallback((current: number) => {
    setState((previous) => ({ ...previous, energy: { current, max: previous.energy?.max ?? null } }));
  }, []);

  const isMoving = useCallback((cardId: string) => moving.current.has(cardId), []);

  const retry = useCallback(() => {
    setState((previous) => ({ ...previous, loading: true }));
    void loadBoard();
  }, [loadBoard]);

  return {
    state,
    movingIds,
    isMoving,
    setMoving,
    setColumns,
    setEnergyNow,
    loadBoard,
    loadSide,
    reloadAll,
    retry,
  };
}
