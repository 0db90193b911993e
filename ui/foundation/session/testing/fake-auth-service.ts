import { vi } from 'vitest';

export type AuthAnswer = () => Response | Promise<Response>;

/** Stubs fetch for the three sign-in calls; the rest of the service is not involved here. */
export function stubAuthService(answers: { config?: AuthAnswer; login?: AuthAnswer; signup?: AuthAnswer }) {
  const sent: { path: string; body: unknown }[] = [];
  const fetch = vi.fn(async (url: RequestInfo | URL, init: RequestInit = {}) => {
    const path = new URL(String(url)).pathname.replace(/^.*\/api\/v1/, '');
    sent.push({ path, body: typeof init.body === 'string' ? JSON.parse(init.body) : undefined });
    const answer = { '/auth/config': answers.config, '/auth/login': answers.login, '/auth/signup': answers.signup }[path];
    if (!answer) throw new TypeError('Failed to fetch');
    return answer();
  });
  vi.stubGlobal('fetch', fetch);
  return { sent };
}

export const signedIn = (user = 'u1', name = 'Ana') => () =>
  Response.json({ token: `tok-${user}`, user_id: user, email: `${user}@x.test`, name });
