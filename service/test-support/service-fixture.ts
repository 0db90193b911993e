import { startService, type RunningService, type StartOptions } from '../src/server';

export type ApiAnswer = { status: number; body: any; headers: Headers };
export type Account = { token: string; user_id: string; email: string; name: string };

export type TestService = RunningService & {
  base: string;
  api(method: string, path: string, options?: { token?: string; body?: unknown; rawBody?: string; headers?: Record<string, string> }): Promise<ApiAnswer>;
  signUp(name?: string): Promise<Account>;
};

let accounts = 0;

/** A real service on a free loopback port with a fresh database. */
export async function startTestService(options: StartOptions = {}): Promise<TestService> {
  const service = await startService({ testControls: true, ...options });
  const base = `${service.url}/api/v1`;
  const api: TestService['api'] = async (method, path, { token, body, rawBody, headers = {} } = {}) => {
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
  const signUp = async (name = 'Ana') => {
    accounts += 1;
    const answer = await api('POST', '/auth/signup', {
      body: { email: `user${accounts}-${Date.now()}@example.org`, password: 'uma senha longa', name },
    });
    if (answer.status !== 201) throw new Error(`sign-up failed: ${answer.status} ${JSON.stringify(answer.body)}`);
    return answer.body as Account;
  };
  return Object.assign(service, { base, api, signUp });
}
