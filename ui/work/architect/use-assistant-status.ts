import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { useStreamStatus } from '../../foundation/live/use-stream-status';
import { assistantReach } from './assistant-reach';

const STATUS_POLL_MS = 60_000;

export interface HeaderFigures {
  level?: number;
  stamina?: number;
  staminaMax?: number;
  streak?: number;
  week?: number;
}

const numberOr = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : undefined);

/**
 * The assistant's reach (polled while the page is shown, and read against the event stream), whether
 * speech is on, and the header figures.
 */
export function useAssistantStatus() {
  const [online, setOnline] = useState<boolean | null>(null);
  const [speechEnabled, setSpeechEnabled] = useState(false);
  const [figures, setFigures] = useState<HeaderFigures>({});
  const stream = useStreamStatus();
  const askAgain = useRef<() => void>(() => undefined);

  useEffect(() => {
    let live = true;
    const poll = () =>
      api.chatStatus<{ online?: unknown }>().then(
        (status) => live && setOnline(status?.online === true),
        () => live && setOnline(false),
      );
    void poll();
    askAgain.current = poll;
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

  // The stream coming back is the moment to ask again, not a minute later.
  useEffect(() => {
    if (stream === 'live') askAgain.current();
  }, [stream]);

  const markOnline = useCallback(() => setOnline(true), []);
  return { reach: assistantReach(online, stream), markOnline, speechEnabled, figures };
}
