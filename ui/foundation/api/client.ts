import { currentSession } from '../session/current-session';
import { accountMethods } from './methods/account-methods';
import { assistantAndNotesMethods } from './methods/assistant-and-notes-methods';
import { boardAndWishMethods } from './methods/board-and-wish-methods';
import { gameMethods } from './methods/game-methods';
import { paperMethods } from './methods/paper-methods';
import { studyMethods } from './methods/study-methods';
import { serviceBaseUrl } from './service-base-url';
import { createTransport, type TransportOptions } from './transport';

export { ApiError, isApiError } from './api-error';
export type { RequestOptions } from './transport';

/** Builds a client object; the app uses the shared `api`, tests build their own over a fake fetch. */
export function createApiClient(options: TransportOptions) {
  const transport = createTransport(options);
  return {
    ...accountMethods(transport),
    ...assistantAndNotesMethods(transport),
    ...gameMethods(transport),
    ...boardAndWishMethods(transport),
    ...studyMethods(transport),
    ...paperMethods(transport),
    request: transport.request,
    open: transport.open,
    eventsStreamUrl: transport.eventsStreamUrl,
  };
}

export type ApiClient = ReturnType<typeof createApiClient>;

/** The one client every page reaches the service through. */
export const api: ApiClient = createApiClient({ baseUrl: serviceBaseUrl, session: currentSession });

/** The live event stream's address for the current token; issues no request. */
export const eventsStreamUrl = (): string => api.eventsStreamUrl();
