import {
  ApiError,
  NO_SESSION_USER,
  SESSION_CHANGED,
  UPLOAD_SESSION_CHANGED,
  dispatchUnauthorized,
  readErrorBody,
} from './api-error';
import { normalizeBaseUrl } from './service-base-url';

/** Where the client reads the current token and user id, at the moment of each use. */
export interface SessionSource {
  token(): string | null;
  userId(): string | null;
}

export interface RequestOptions extends Omit<RequestInit, 'body' | 'headers'> {
  /** A JSON text or a multipart form. */
  body?: string | FormData;
  headers?: Record<string, string>;
  responseType?: 'blob';
}

/** An answer the caller reads itself; `current()` is false once the session changed since the call. */
export interface OpenedResponse {
  response: Response;
  current(): boolean;
}

export interface Transport {
  request<T>(path: string, options?: RequestOptions): Promise<T>;
  /** Sends like `request` but hands back the answer unread (an event stream, audio), status and all. */
  open(path: string, options?: Omit<RequestOptions, 'responseType'>): Promise<OpenedResponse>;
  upload<T>(path: string, form: FormData): Promise<T>;
  /** Runs `use` with the current user id; without one, signs out and fails before any request. */
  withUser<T>(use: (user: string) => Promise<T>): Promise<T>;
  eventsStreamUrl(): string;
}

export interface TransportOptions {
  baseUrl: string;
  session: SessionSource;
  fetch?: typeof fetch;
}

function errorMessageFromDetail(detail: unknown): string {
  if (typeof detail === 'string') return detail;
  if (detail && typeof detail === 'object' && typeof (detail as { message?: unknown }).message === 'string') {
    return (detail as { message: string }).message;
  }
  return 'Request failed';
}

function uploadFailureMessage(response: Response, detail: unknown): string {
  if (typeof detail === 'string') return detail;
  switch (response.status) {
    case 413:
      return 'arquivo grande demais para o servidor';
    case 502:
    case 503:
      return 'servidor indisponível (deploy em andamento?)';
    case 504:
      return 'tempo esgotado no upload';
    default:
      return `falha ${response.status}${response.statusText ? ` — ${response.statusText}` : ''}`;
  }
}

function authorization(token: string | null): Record<string, string> {
  return token ? { Authorization: `Bearer ${token}` } : {};
}

export function createTransport({ baseUrl, session, fetch: send = (...args) => fetch(...args) }: TransportOptions): Transport {
  const base = normalizeBaseUrl(baseUrl);

  const sessionChanged = (since: string | null, message: string) => {
    if (session.token() !== since) throw new ApiError(message, 499);
  };

  const refuse401 = (response: Response) => {
    if (response.status !== 401) return;
    dispatchUnauthorized();
    throw new ApiError('Unauthorized', 401);
  };

  async function open(path: string, options: Omit<RequestOptions, 'responseType'> = {}): Promise<OpenedResponse> {
    const { headers, ...init } = options;
    const token = session.token();
    const response = await send(base + path, {
      ...init,
      headers: {
        ...(init.body instanceof FormData ? {} : { 'Content-Type': 'application/json' }),
        ...headers,
        ...authorization(token),
      },
    });
    sessionChanged(token, SESSION_CHANGED);
    return { response, current: () => session.token() === token };
  }

  async function request<T>(path: string, options: RequestOptions = {}): Promise<T> {
    const { responseType, ...init } = options;
    const { response, current } = await open(path, init);
    refuse401(response);
    if (response.status === 204) return null as T;
    if (!response.ok) {
      const body = await readErrorBody(response);
      // A body that is not JSON (a proxy's page) keeps its status text as detail, not as message.
      if (body === null) throw new ApiError('Request failed', response.status, response.statusText);
      throw new ApiError(errorMessageFromDetail(body.detail), response.status, body.detail);
    }
    const result = responseType === 'blob' ? await response.blob() : await response.json();
    if (!current()) throw new ApiError(SESSION_CHANGED, 499);
    return result as T;
  }

  async function upload<T>(path: string, form: FormData): Promise<T> {
    const token = session.token();
    const response = await send(base + path, { method: 'POST', body: form, headers: authorization(token) });
    sessionChanged(token, UPLOAD_SESSION_CHANGED);
    refuse401(response);
    if (!response.ok) {
      const detail = (await readErrorBody(response))?.detail;
      throw new ApiError(uploadFailureMessage(response, detail), response.status, detail);
    }
    const result = (await response.json()) as T;
    // A body that finished after a sign-out must not reach the next account either.
    sessionChanged(token, UPLOAD_SESSION_CHANGED);
    return result;
  }

  async function withUser<T>(use: (user: string) => Promise<T>): Promise<T> {
    const user = session.userId();
    if (!user) {
      dispatchUnauthorized();
      throw new ApiError(NO_SESSION_USER);
    }
    return use(user);
  }

  function eventsStreamUrl(): string {
    return `${base}/events/stream?token=${encodeURIComponent(session.token() ?? '')}`;
  }

  return { request, open, upload, withUser, eventsStreamUrl };
}
