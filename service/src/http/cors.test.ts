import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startTestService, type TestService } from '../../test-support/service-fixture';

let service: TestService;
beforeAll(async () => {
  service = await startTestService();
});
afterAll(() => service.close());

const preflight = (origin: string) =>
  fetch(`${service.base}/board`, {
    method: 'OPTIONS',
    headers: { Origin: origin, 'Access-Control-Request-Method': 'GET', 'Access-Control-Request-Headers': 'authorization' },
  });

describe('cross-origin access', () => {
  it.each(['orvel://app', 'http://127.0.0.1:5173', 'http://localhost:41234', 'http://localhost'])(
    'lets %s call with a bearer token',
    async (origin) => {
      const answer = await preflight(origin);
      expect(answer.status).toBe(204);
      expect(answer.headers.get('access-control-allow-origin')).toBe(origin);
      expect(answer.headers.get('access-control-allow-headers')).toMatch(/Authorization/);
      expect(answer.headers.get('access-control-allow-methods')).toMatch(/PATCH/);
    },
  );

  it.each(['https://example.org', 'http://127.0.0.1.example.org', 'http://192.168.0.2:8080', 'orvel://other', 'null'])(
    'refuses %s',
    async (origin) => {
      const answer = await preflight(origin);
      expect(answer.status).toBe(403);
      expect(answer.headers.get('access-control-allow-origin')).toBeNull();
    },
  );

  it('marks ordinary answers, errors included, for the allowed origin', async () => {
    const answer = await fetch(`${service.base}/board`, { headers: { Origin: 'orvel://app' } });
    expect(answer.status).toBe(401);
    expect(answer.headers.get('access-control-allow-origin')).toBe('orvel://app');
    expect(answer.headers.get('vary')).toBe('Origin');
  });
});
