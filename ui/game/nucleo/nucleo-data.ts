import { localDate } from './day-texts';
import type { Board, Quest, StudyTrack } from './plan-today';

export interface GameProfile {
  streak_days?: number | null;
  stamina_current?: number | null;
  stamina_max?: number | null;
  level?: number | null;
  rank?: string | null;
  exp?: number | null;
  exp_to_next?: number | null;
}

export interface DailySurvival {
  target_met?: boolean;
  cards_completed?: number;
}

export interface Desafio {
  concluido?: boolean;
  recompensa_reivindicada?: boolean;
  desafio?: { titulo?: string; recompensa_exp?: number; progresso?: number; alvo?: number } | null;
}

export interface NucleoData {
  profile: GameProfile | null;
  daily: DailySurvival | null;
  challenge: Desafio | null;
  quests: Quest[];
  board: Board | null;
  boardFailed: boolean;
  reviewStats: { due_today?: number } | null;
  tracks: StudyTrack[];
}

/** The service calls the Núcleo reads the day from, named as in the API client. */
export interface NucleoClient {
  getGameProfile(): Promise<unknown>;
  getDailySurvival(date: string): Promise<unknown>;
  getDesafio(): Promise<unknown>;
  reivindicarDesafio(): Promise<unknown>;
  getBoard(): Promise<unknown>;
  getStudyReviewStats(): Promise<unknown>;
  listStudyTracks(): Promise<unknown>;
  getGameQuests(status: string): Promise<unknown>;
}

const settle = <T>(promise: Promise<unknown>) =>
  promise.then(
    (value) => ({ ok: true as const, value: value as T }),
    () => ({ ok: false as const }),
  );

const valueOrNull = <T>(result: { ok: true; value: T } | { ok: false }): T | null =>
  result.ok && result.value != null ? result.value : null;

const listOrEmpty = <T>(result: { ok: true; value: unknown } | { ok: false }): T[] =>
  result.ok && Array.isArray(result.value) ? (result.value as T[]) : [];

type Settled<T> = { ok: true; value: T } | { ok: false };

/**
 * The claims of the daily challenge made by the loads of one Núcleo. Loads overlap (a live
 * event arrives while the first read runs), and each may read the challenge as unclaimed:
 * only one claim is sent at a time, a load that finds one running shares its answer, and a
 * load that began before a claim succeeded takes that answer instead of claiming again.
 */
export function challengeClaims(claim: () => Promise<unknown>) {
  let succeeded = 0;
  let last: Settled<Desafio> = { ok: false };
  let running: Promise<Settled<Desafio>> | null = null;
  return {
    /** Marks the start of a load; hand the mark to `claim`. */
    mark: () => succeeded,
    claim(since: number): Promise<Settled<Desafio>> {
      if (running) return running;
      if (since !== succeeded) return Promise.resolve(last);
      running = settle<Desafio>(claim()).then((result) => {
        running = null;
        if (result.ok && result.value) {
          succeeded += 1;
          last = result;
        }
        return result;
      });
      return running;
    },
  };
}

export type ChallengeClaims = ReturnType<typeof challengeClaims>;

/**
 * Reads the whole day in parallel; every part may fail alone and is then left out. A met
 * challenge whose reward is unclaimed is claimed here, and the profile re-read to show the gain.
 */
export async function loadNucleoData(
  client: NucleoClient,
  studyOn: boolean | Promise<boolean>,
  now: Date,
  claims: ChallengeClaims = challengeClaims(() => client.reivindicarDesafio()),
): Promise<NucleoData> {
  const since = claims.mark();
  const none: Settled<never> = { ok: false };
  // The study reads wait for the module answer; the others need not.
  const study = Promise.resolve(studyOn).then(
    (on): Promise<[Settled<{ due_today?: number }>, Settled<unknown>]> | [Settled<never>, Settled<never>] =>
      on ? Promise.all([settle<{ due_today?: number }>(client.getStudyReviewStats()), settle<unknown>(client.listStudyTracks())]) : [none, none],
  );
  const [profile, daily, challenge, board, [reviewStats, tracks], quests] = await Promise.all([
    settle<GameProfile>(client.getGameProfile()),
    settle<DailySurvival>(client.getDailySurvival(localDate(now))),
    settle<Desafio>(client.getDesafio()),
    settle<Board>(client.getBoard()),
    study,
    settle<unknown>(client.getGameQuests('ACTIVE')),
  ]);
  let currentProfile = valueOrNull(profile);
  let currentChallenge = valueOrNull(challenge);
  if (currentChallenge?.concluido && !currentChallenge.recompensa_reivindicada) {
    const claimed = await claims.claim(since);
    if (claimed.ok && claimed.value) {
      currentChallenge = claimed.value;
      const reread = await settle<GameProfile>(client.getGameProfile());
      currentProfile = valueOrNull(reread) ?? currentProfile;
    }
  }
  const boardValue = valueOrNull(board);
  return {
    profile: currentProfile,
    daily: valueOrNull(daily),
    challenge: currentChallenge,
    quests: listOrEmpty<Quest>(quests),
    board: boardValue,
    boardFailed: boardValue === null,
    reviewStats: valueOrNull(reviewStats),
    tracks: listOrEmpty<StudyTrack>(tracks),
  };
}
