import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { useLiveRefresh } from '../../foundation/live/use-live-refresh';
import { challengeClaims, loadNucleoData, type NucleoClient, type NucleoData } from './nucleo-data';

export const NUCLEO_EVENT_TYPES = ['CARD', 'SPRINT', 'POMODORO', 'STUDY', 'QUEST', 'DAILY', 'EXP', 'LEVEL', 'STAMINA', 'PENALTY'];

const client: NucleoClient = {
  getGameProfile: () => api.getGameProfile(),
  getDailySurvival: (date) => api.getDailySurvival(date),
  getDesafio: () => api.getDesafio(),
  reivindicarDesafio: () => api.reivindicarDesafio(),
  getBoard: () => api.getBoard(),
  getStudyReviewStats: () => api.getStudyReviewStats(),
  listStudyTracks: () => api.listStudyTracks(),
  getGameQuests: (status) => api.getGameQuests(status),
};

/** The day as the Núcleo shows it, reloaded live; null until the first read finished. */
export function useNucleoData(studyOn: boolean): { data: NucleoData | null; reload: () => Promise<void> } {
  const [data, setData] = useState<NucleoData | null>(null);
  const generation = useRef(0);
  const [claims] = useState(() => challengeClaims(client.reivindicarDesafio));

  const reload = useCallback(async () => {
    const mine = ++generation.current;
    const next = await loadNucleoData(client, studyOn, new Date(), claims);
    if (mine === generation.current) setData(next);
  }, [studyOn, claims]);

  const latestReload = useRef(reload);
  latestReload.current = reload;

  useEffect(() => {
    void reload();
  }, [reload]);

  // Once per showing: ask the service to pull outside sources, then read again.
  useEffect(() => {
    let shown = true;
    api.triggerSync().then(
      () => shown && void latestReload.current(),
      () => undefined,
    );
    return () => {
      shown = false;
      generation.current += 1;
    };
  }, []);

  useLiveRefresh(reload, NUCLEO_EVENT_TYPES);
  return { data, reload };
}
