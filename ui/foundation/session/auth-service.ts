import { serviceBaseUrl } from '../api/service-base-url';

/** What the sign-in calls answer on success. */
export interface AuthResponse {
  token: string;
  user_id: string | number;
  email?: string;
  name?: string;
}

export const LOGIN_FAILED = 'Falha na autenticação';
export const SIGNUP_FAILED = 'Falha ao criar conta';

/** The server's `detail` as one line: the text itself, or the `msg` of each list item joined. */
export function authErrorText(body: unknown, fallback: string): string {
  const detail = body && typeof body === 'object' ? (body as { detail?: unknown }).detail : undefined;
  if (typeof detail === 'string') return detail;
  if (Array.isArray(detail)) {
    const joined = detail
      .map((item) => (item && typeof item === 'object' ? (item as { msg?: unknown }).msg : undefined))
      .filter((msg): msg is string => typeof msg === 'string' && msg !== '')
      .join('; ');
    if (joined) return joined;
  }
  return fallback;
}

async function postCredentials(path: string, body: object, fallback: string): Promise<AuthResponse> {
  const response = await fetch(serviceBaseUrl + path, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  if (!response.ok) {
    const answer: unknown = await response.json().catch(() => null);
    throw new Error(authErrorText(answer, fallback));
  }
  const answer: unknown = await response.json().catch(() => null);
  if (!isAuthResponse(answer)) throw new Error(fallback);
  return answer;
}

/** A success without a token or a user id is no sign-in: nothing could be saved from it. */
function isAuthResponse(answer: unknown): answer is AuthResponse {
  if (!answer || typeof answer !== 'object') return false;
  const { token, user_id: userId } = answer as { token?: unknown; user_id?: unknown };
  const validId = (typeof userId === 'string' && userId !== '') || (typeof userId === 'number' && Number.isFinite(userId));
  return typeof token === 'string' && token !== '' && validId;
}

export function requestLogin(email: string, password: string): Promise<AuthResponse> {
  return postCredentials('/auth/login', { email, password }, LOGIN_FAILED);
}

export function requestSignup(name: string, email: string, password: string): Promise<AuthResponse> {
  return postCredentials('/auth/signup', { email, password, name }, SIGNUP_FAILED);
}

export interface AuthConfig {
  signup_enabled?: unknown;
}

/** The public sign-in settings; fails with "API respondeu HTTP {status}." on a non-success answer. */
export async function fetchAuthConfig(signal?: AbortSignal): Promise<AuthConfig> {
  const response = await fetch(`${serviceBaseUrl}/auth/config`, { signal });
  if (!response.ok) throw new Error(`API respondeu HTTP ${response.status}.`);
  return (await response.json()) as AuthConfig;
}
