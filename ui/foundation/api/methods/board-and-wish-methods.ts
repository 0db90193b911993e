import type { Transport } from '../transport';
import { forUser, statusQuery, withJson, type Id } from './request-helpers';

/** Board, wishes and recurring quests. */
export function boardAndWishMethods(transport: Transport) {
  const { request } = transport;
  const userRequest = forUser(transport);

  return {
    getBoard: <T = unknown>() => request<T>('/board'),
    getBoardStats: <T = unknown>() => request<T>('/board/stats'),
    getBoardLabels: <T = unknown>() => request<T>('/board/labels'),
    createBoardCard: <T = unknown>(payload: object) => request<T>('/board/cards', withJson('POST', payload)),
    updateBoardCard: <T = unknown>(card: Id, patch: object) => request<T>(`/board/cards/${card}`, withJson('PATCH', patch)),
    moveBoardCard: <T = unknown>(card: Id, list: Id, extra: object = {}) =>
      request<T>(`/board/cards/${card}/move`, withJson('POST', { list, ...extra })),
    addCardLabel: <T = unknown>(card: Id, name: string) => request<T>(`/board/cards/${card}/labels`, withJson('POST', { name })),
    removeCardLabel: <T = unknown>(card: Id, label: Id) =>
      request<T>(`/board/cards/${card}/labels/${label}`, { method: 'DELETE' }),
    archiveBoardCard: <T = unknown>(card: Id) => request<T>(`/board/cards/${card}`, { method: 'DELETE' }),
    bulkBoardCards: <T = unknown>(payload: object) => request<T>('/board/cards/bulk', withJson('POST', payload)),

    listWishes: <T = unknown>(status?: string) => userRequest<T>((user) => `/game/wishes/${user}${statusQuery(status)}`),
    getWishQuests: <T = unknown>(wish: Id) => userRequest<T>((user) => `/game/wishes/${user}/${wish}/quests`),
    planWish: <T = unknown>(title: string, description = '') => request<T>('/wishes/plan', withJson('POST', { title, description })),
    updateWish: <T = unknown>(wish: Id, payload: object) =>
      userRequest<T>((user) => `/game/wishes/${user}/${wish}`, withJson('PUT', payload)),
    deleteWish: <T = unknown>(wish: Id) => userRequest<T>((user) => `/game/wishes/${user}/${wish}`, { method: 'DELETE' }),
    listRecurringQuests: <T = unknown>(status?: string) => userRequest<T>((user) => `/game/recurring/${user}${statusQuery(status)}`),
    suggestRecurringQuests: <T = unknown>(goal: string, context = '', duration_days = 90) =>
      request<T>('/recurring/suggest', withJson('POST', { goal, context, duration_days })),
    refineRecurringQuests: <T = unknown>(goal: string, context: string, duration_days: number, previous: unknown, feedback: string) =>
      request<T>(
        '/recurring/refine',
        withJson('POST', { goal, context, duration_days, previous_suggestions: previous, feedback }),
      ),
    createRecurringQuest: <T = unknown>(payload: object) => userRequest<T>((user) => `/recurring/${user}/create`, withJson('POST', payload)),
    updateRecurringQuest: <T = unknown>(quest: Id, payload: object) =>
      userRequest<T>((user) => `/game/recurring/${user}/${quest}`, withJson('PUT', payload)),
    deleteRecurringQuest: <T = unknown>(quest: Id) => userRequest<T>((user) => `/recurring/${user}/${quest}`, { method: 'DELETE' }),
  };
}
