import { api } from '../../foundation/api/client';
import { currentSession } from '../../foundation/session/current-session';
import { challengeClaims, loadNucleoData, type ChallengeClaims, type NucleoClient, type NucleoData } from './nucleo-data';

export const nucleoClient: NucleoClient = {
  getGameProfile: () => api.getGameProfile(),
  getDailySurvival: (date) => api.getDailySurvival(date),
  getDesafio: () => api.getDesafio(),
  reivindicarDesafio: () => api.reivindicarDesafio(),
  getBoard: () => api.getBoard(),
  getStudyReviewStats: () => api.getStudyReviewStats(),
  listStudyTracks: () => api.listStudyTracks(),
  getGameQuests: (status) => api.getGameQuests(status),
};

/** A first read of the day started before the Núcleo showed. */
export interface EarlyDay {
  data: Promise<NucleoData>;
  /** Passes on the module answer, which the read's study part waits for. */
  answerStudy: (on: boolean) => void;
  claims: ChallengeClaims;
}

let early: (EarlyDay & { userId: string | null }) | null = null;

/**
 * Starts the Núcleo's first read for a session restored at start-up, while the shell and the scene
 * are still starting; the page takes it when it shows, instead of starting the same reads then.
 */
export function prefetchNucleoDay(): void {
  let answerStudy: (on: boolean) => void = () => undefined;
  const study = new Promise<boolean>((resolve) => (answerStudy = resolve));
  const claims = challengeClaims(nucleoClient.reivindicarDesafio);
  const data = loadNucleoData(nucleoClient, study, new Date(), claims);
  data.catch(() => undefined);
  early = { data, answerStudy, claims, userId: currentSession.userId() };
}

/** The early read, for the first Núcleo shown to the account it was made for; null otherwise. */
export function takeEarlyDay(): EarlyDay | null {
  const taken = early;
  early = null;
  return taken && taken.userId === currentSession.userId() ? taken : null;
}
