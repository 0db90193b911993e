import type { Transport } from '../transport';
import { encoded, forUser, optionalParam, statusQuery, withJson, type Id } from './request-helpers';

/** A calendar day as YYYY-MM-DD in local time; a text is taken as already formatted. */
export function isoDay(date: Date | string): string {
  if (typeof date === 'string') return date;
  const pad = (value: number) => String(value).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

export interface MissionOptions {
  mission_type?: string;
  difficulty?: number;
  duration_hours?: number;
  rewards?: object;
}

/** Game profile, quests and shadows, synchronisation, hunts. */
export function gameMethods(transport: Transport) {
  const { request } = transport;
  const get = forUser(transport);
  const post = <T>(path: (user: string) => string, body?: unknown) =>
    get<T>(path, body === undefined ? { method: 'POST' } : withJson('POST', body));

  return {
    getGameProfile: <T = unknown>() => get<T>((user) => `/game/profile/${user}`),
    getDailySurvival: <T = unknown>(date: Date | string) => get<T>((user) => `/game/daily/${user}/${isoDay(date)}`),
    getDesafio: <T = unknown>() => get<T>((user) => `/game/desafio/${user}`),
    reivindicarDesafio: <T = unknown>() => post<T>((user) => `/game/desafio/${user}/reivindicar`),
    getGameQuests: <T = unknown>(status?: string) => get<T>((user) => `/game/quests/${user}${statusQuery(status)}`),
    getGameExpLog: <T = unknown>(limit = 15) => get<T>((user) => `/game/exp/${user}?limit=${limit}`),
    getGamePenalties: <T = unknown>() => get<T>((user) => `/game/penalties/${user}`),
    listRecentEvents: <T = unknown>({
      days = 14,
      category = null,
      limit = 80,
    }: { days?: number; category?: string | null; limit?: number } = {}) =>
      request<T>(`/events/recent?days=${days}&limit=${limit}${optionalParam('category', category)}`),
    getRecurringQuests: <T = unknown>() => get<T>((user) => `/game/recurring/${user}`),
    getGameSkills: <T = unknown>() => get<T>((user) => `/game/skills/${user}`),
    getGameShadows: <T = unknown>() => get<T>((user) => `/game/shadows/${user}`),
    invokeShadow: <T = unknown>(shadow: Id) => request<T>(`/game/shadows/${shadow}/invoke`, { method: 'POST' }),
    invokeAllShadows: <T = unknown>(status = 'IDLE') =>
      post<T>((user) => `/game/shadows/${user}/invoke-all${status ? `?status_filter=${encoded(status)}` : ''}`),
    getGameMissions: <T = unknown>() => get<T>((user) => `/game/missions/${user}`),
    deployMission: <T = unknown>(shadow: Id, options: MissionOptions = {}) =>
      request<T>(
        `/game/missions/${shadow}/deploy`,
        withJson('POST', {
          mission_type: options.mission_type ?? 'RESOURCE_GATHER',
          difficulty: options.difficulty ?? 3,
          duration_hours: options.duration_hours ?? 4,
          rewards: options.rewards ?? {},
        }),
      ),
    deployMissionsBulk: <T = unknown>(payload: object) => post<T>((user) => `/game/missions/deploy-bulk/${user}`, payload),
    resolveMissions: <T = unknown>() => request<T>('/game/missions/resolve', { method: 'POST' }),
    getGameParty: <T = unknown>() => get<T>((user) => `/game/party/${user}`),
    setPartyBulk: <T = unknown>(payload: object) => post<T>((user) => `/game/party/set-bulk/${user}`, payload),
    getInventory: <T = unknown>() => get<T>((user) => `/game/inventory/${user}`),
    getEquipmentBonus: <T = unknown>() => get<T>((user) => `/game/equipment-bonus/${user}`),

    triggerSync: <T = unknown>(force = false) => request<T>(force ? '/sync?force=true' : '/sync', { method: 'POST' }),

    getActiveHuntCards: <T = unknown>() => request<T>('/game/pomodoro/active-cards'),
    startHunt: <T = unknown>(card: Id, minutes: number) =>
      request<T>('/game/pomodoro/start', withJson('POST', { card_id: card, planned_minutes: minutes })),
    completeHunt: <T = unknown>(card: Id, minutes: number, moveToDone = false, session?: Id | null) =>
      request<T>(
        '/game/pomodoro/complete',
        withJson('POST', {
          card_id: card,
          logged_minutes: minutes,
          move_to_done: moveToDone,
          ...(session != null ? { session_id: session } : {}),
        }),
      ),
    abortHunt: <T = unknown>(card: Id, name: string, planned: number, elapsed: number) =>
      request<T>(
        '/game/pomodoro/abort',
        withJson('POST', { card_id: card, card_name: name, planned_minutes: planned, elapsed_minutes: elapsed }),
      ),
  };
}
