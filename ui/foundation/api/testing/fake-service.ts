import { vi } from 'vitest';

export interface SentRequest {
  url: string;
  method: string;
  headers: Record<string, string>;
  body: unknown;
}

/** A fetch stand-in answering every request with `answer`, recording what was sent. */
export function fakeFetch(answer: () => Response | Promise<Response> = () => Response.json({ ok: true })) {
  const sent: SentRequest[] = [];
  const fetch = vi.fn(async (url: RequestInfo | URL, init: RequestInit = {}) => {
    sent.push({
      url: String(url),
      method: init.method ?? 'GET',
      headers: (init.headers ?? {}) as Record<string, string>,
      body: init.body,
    });
    return answer();
  });
  return { fetch: fetch as unknown as typeof globalThis.fetch, sent };
}

/** A session whose token and user the test changes at will. */
export function fakeSession(token: string | null = 'token-a', userId: string | null = 'user-1') {
  const session = { currentToken: token, currentUser: userId };
  return {
    session,
    source: { token: () => session.currentToken, userId: () => session.currentUser },
  };
}
