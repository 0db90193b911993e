import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { useLiveRefresh } from '../../foundation/live/use-live-refresh';
import { foldPoints, toFeedItem, type ActivityEvent, type FeedItem } from './feed-items';
import type { GameProfile, Penalty } from './sheet-texts';

export const FEED_DAYS = 14;

export const JOURNEY_EVENT_TYPES = [
  'CARD', 'SPRINT', 'POMODORO', 'MEETING', 'STUDY', 'EXP', 'LEVEL', 'RANK', 'CLASS', 'DESAFIO', 'QUEST', 'WISH', 'STAMINA', 'PENALTY', 'DAILY',
];

export interface Sheet {
  profile: GameProfile | null;
  penalties: Penalty[];
  daily: { target_met?: boolean; cards_completed?: number } | null;
  challenge: {
    desafio?: { titulo?: string; recompensa_exp?: number; progresso?: number; alvo?: number } | null;
    concluido?: boolean;
    recompensa_reivindicada?: boolean;
  } | null;
}

export interface Feed {
  state: 'loading' | 'ready' | 'failed';
  items: FeedItem[];
  partial: string[];
  truncated: boolean;
}

const valueOrNull = <T,>(promise: Promise<unknown>) => promise.then((value) => (value ?? null) as T | null, () => null);

/**
 * The journey's sheet and its feed. Each feed read carries a number, so the answer to an
 * older filter never replaces the list of the newer one.
 */
export function useJourney() {
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const [sheetLoading, setSheetLoading] = useState(true);
  const [category, setCategory] = useState<string | null>(null);
  const [feed, setFeed] = useState<Feed>({ state: 'loading', items: [], partial: [], truncated: false });
  const feedRead = useRef(0);
  const sheetRead = useRef(0);
  const categoryRef = useRef(category);
  categoryRef.current = category;

  const loadSheet = useCallback(async () => {
    const mine = ++sheetRead.current;
    setSheetLoading(true);
    const [profile, penalties, daily, challenge] = await Promise.all([
      valueOrNull<GameProfile>(api.getGameProfile()),
      valueOrNull<unknown>(api.getGamePenalties()),
      valueOrNull<Sheet['daily']>(api.getDailySurvival(new Date())),
      valueOrNull<Sheet['challenge']>(api.getDesafio()),
    ]);
    if (mine !== sheetRead.current) return;
    setSheetLoading(false);
    // A failed profile keeps the one already shown.
    setSheet((current) => ({
      profile: profile ?? current?.profile ?? null,
      penalties: Array.isArray(penalties) ? (penalties as Penalty[]) : [],
      daily,
      challenge,
    }));
  }, []);

  const loadFeed = useCallback(async () => {
    const mine = ++feedRead.current;
    setFeed((current) => ({ ...current, state: 'loading' }));
    try {
      const answer = await api.listRecentEvents<{ events?: ActivityEvent[]; partial?: string[]; truncated?: boolean }>({
        days: FEED_DAYS,
        limit: 80,
        category: categoryRef.current,
      });
      if (mine !== feedRead.current) return;
      setFeed({
        state: 'ready',
        items: foldPoints((Array.isArray(answer?.events) ? answer.events : []).map(toFeedItem)),
        partial: Array.isArray(answer?.partial) ? answer.partial : [],
        truncated: answer?.truncated === true,
      });
    } catch {
      if (mine !== feedRead.current) return;
      setFeed({ state: 'failed', items: [], partial: [], truncated: false });
    }
  }, []);

  useEffect(() => {
    void loadSheet();
    return () => {
      sheetRead.current += 1;
      feedRead.current += 1;
    };
  }, [loadSheet]);

  useEffect(() => {
    void loadFeed();
  }, [category, loadFeed]);

  const reloadAll = useCallback(() => Promise.all([loadSheet(), loadFeed()]), [loadSheet, loadFeed]);
  useLiveRefresh(reloadAll, JOURNEY_EVENT_TYPES);

  return { sheet, sheetLoading, feed, category, setCategory, loadSheet, loadFeed };
}
