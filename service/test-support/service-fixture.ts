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
