import { afterAll, beforeAll, beforeEach } from 'vitest';
import { startService, type RunningService, type StartOptions } from '../src/server';
import { createApiClient, type ApiCall } from './api-client';

export type Account = { token: string; user_id: string; email: string; name: string };

export type TestService = RunningService & {
  base: string;
  api: ApiCall;
  signUp(name?: string): Promise<Account>;
};

let accounts = 0;

/** A real service on a free loopback port with a fresh database. */
export async function startTestService(options: StartOptions = {}): Promise<TestService> {
  const service = await startService({ testControls: true, ...options });
  const base = `${service.url}/api/v1`;
  const api = createApiClient(base);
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

export interface ServiceSession {
  service: TestService;
  /** The account made for the current test; a test may sign in as another and set it. */
  user: Account;
  /** A call as `user` unless another token is given. */
  call(method: string, path: string, body?: unknown, token?: string): ReturnType<ApiCall>;
}

/** One service for the test file and a fresh account before each of its tests. */
export function serviceWithFreshUser(options: StartOptions = {}): ServiceSession {
  const session = {
    call: (method: string, path: string, body?: unknown, token = session.user.token) => session.service.api(method, path, { token, body }),
  } as ServiceSession;
  beforeAll(async () => {
    session.service = await startTestService(options);
  });
  beforeEach(async () => {
    session.user = await session.service.signUp();
  });
  afterAll(() => session.service?.close());
  return session;
}
