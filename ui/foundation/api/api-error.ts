/**
 * The failure every caller of the service sees. `status` is the HTTP status, 499 when the
 * session changed while the request was in flight, and absent when no request was made.
 * `detail` is the server's `detail` as received.
 */
export class ApiError extends Error {
  readonly status?: number;
  readonly detail?: unknown;

  constructor(message: string, status?: number, detail?: unknown) {
    super(message);
    this.name = 'ApiError';
    this.status = status;
    this.detail = detail;
  }
}

export const SESSION_CHANGED = 'A sessão mudou durante a solicitação.';
export const UPLOAD_SESSION_CHANGED = 'A sessão mudou durante o upload.';
export const NO_SESSION_USER = 'Sessão sem usuário — entre novamente';

export function isApiError(value: unknown): value is ApiError {
  return value instanceof ApiError;
}

/** Tells the session layer the token was refused, which signs the user out. */
export function dispatchUnauthorized(): void {
  window.dispatchEvent(new CustomEvent('auth:unauthorized', { detail: { status: 401 } }));
}

/** Reads an error body as JSON; null when it is not JSON. */
export async function readErrorBody(response: Response): Promise<{ detail?: unknown } | null> {
  try {
    const body: unknown = await response.json();
    return body && typeof body === 'object' ? (body as { detail?: unknown }) : {};
  } catch {
    return null;
  }
}
