// A small JSON client of the service's REST interface, for tests, the e2e harness and benchmarks.
export type ApiAnswer = { status: number; body: any; headers: Headers };
export type ApiCall = (
  method: string,
  path: string,
  options?: { token?: string; body?: unknown; rawBody?: string; headers?: Record<string, string> },
) => Promise<ApiAnswer>;

/** Calls base + path (base ends in "/api/v1"); the body is sent as JSON, the answer parsed when there is one. */
export function createApiClient(base: string): ApiCall {
  return async (method, path, { token, body, rawBody, headers = {} } = {}) => {
    const response = await fetch(base + path, {
      method,
      headers: {
        ...(body !== undefined || rawBody !== undefined ? { 'Content-Type': 'application/json' } : {}),
        ...(token ? { Authorization: `Bearer ${token}` } : {}),
        ...headers,
      },
      body: rawBody ?? (body === undefined ? undefined : JSON.stringify(body)),
    });
    const text = await response.text();
    return { status: response.status, body: text ? JSON.parse(text) : null, headers: response.headers };
  };
}
