import { useCallback, useEffect, useState } from 'react';
import { api } from '../../foundation/api/client';

const STATUS_POLL_MS = 60_000;

export interface HeaderFigures {
  level?: number;
  stamina?: number;
  staminaMax?: number;
  streak?: number;
  week?: number;
}

const numberOr = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : undefined);

/** The assistant's status (polled while the page is shown), whether speech is on, and the header figures. */
export function useAssistantStatus() {
  const [online, setOnline] = useState<boolean | null>(null);
  const [speechEnabled, setSpeechEnabled] = useState(false);
  const [figures, setFigures] = useState<HeaderFigures>({});

  useEffect(() => {
    let live = true;
    const poll = () =>
      api.chatStatus<{ online?: unknown }>().then(
        (status) => live && setOnline(status?.online === true),
        () => live && setOnline(false),
      );
    void poll();
    // While the window is hidden the page is not shown, and the poll skips its turns.
    const timer = setInterval(() => document.hidden || void poll(), STATUS_POLL_MS);
    api.ttsStatus<{ enabled?: unknown }>().then(
      (status) => live && setSpeechEnabled(status?.enabled === true),
      () => undefined,
    );
    void Promise.allSettled([api.getGameProfile<Record<string, unknown>>(), api.getBoardStats<Record<string, unknown>>()]).then(
      ([profile, stats]) => {
        if (!live) return;
        const p = profile.status === 'fulfilled' ? profile.value : {};
        const s = stats.status === 'fulfilled' ? stats.value : {};
        setFigures({
          level: numberOr(p?.level),
          stamina: numberOr(p?.stamina_current),
          staminaMax: numberOr(p?.stamina_max),
          streak: numberOr(s?.streak_days),
          week: numberOr(s?.cards_completed_week),
        });
      },
    );
    return () => {
      live = false;
      clearInterval(timer);
    };
  }, []);

  const markOnline = useCallback(() => setOnline(true), []);
  return { online, markOnline, speechEnabled, figures };
}
