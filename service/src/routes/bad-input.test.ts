import { connect } from 'node:net';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startTestService, type Account, type TestService } from '../../test-support/service-fixture';

let service: TestService;
let user: Account;
let cardId: string;
beforeAll(async () => {
  service = await startTestService();
  user = await service.signUp();
  cardId = (await service.api('POST', '/board/cards', { token: user.token, body: { title: 'Alvo', difficulty: 2, list: 'Doing' } })).body.card.id;
});
afterAll(() => service.close());

const MUTATIONS: [method: string, path: string][] = [
  ['POST', '/auth/login'],
  ['POST', '/auth/signup'],
  ['POST', '/board/cards'],
  ['PATCH', '/board/cards/{card}'],
  ['POST', '/board/cards/{card}/move'],
  ['POST', '/board/cards/{card}/labels'],
  ['POST', '/board/cards/bulk'],
  ['POST', '/board/labels'],
  ['POST', '/projects'],
  ['POST', '/game/pomodoro/start'],
  ['POST', '/game/pomodoro/complete'],
  ['POST', '/game/pomodoro/abort'],
];
const BODIES: [name: string, raw: string][] = [
  ['a JSON text', '"texto"'],
  ['a JSON list', '[1, 2]'],
  ['null', 'null'],
  ['objects where values belong', '{"title": {"$gt": ""}, "list": ["Done"], "difficulty": {"n": 1}, "card_id": {}, "email": [], "due": 1}'],
  ['numbers out of range', '{"difficulty": 1e308, "planned_minutes": -5, "logged_minutes": 1.5, "card_id": "x"}'],
  ['truncated JSON', '{"title": "a'],
];

describe('bad input', () => {
  it.each(MUTATIONS.flatMap(([method, path]) => BODIES.map(([name, raw]) => [method, path, name, raw] as const)))(
    '%s %s with %s is refused with a detail and changes nothing',
    async (method, path, _name, raw) => {
      const before = (await service.api('GET', '/board', { token: user.token })).body;
      const answer = await service.api(method, path.replace('{card}', cardId), { token: user.token, rawBody: raw });
      expect(answer.status).toBeGreaterThanOrEqual(400);
      expect(answer.status).toBeLessThan(500);
      expect(answer.body.detail).toBeDefined();
      expect((await service.api('GET', '/board', { token: user.token })).body).toEqual(before);
    },
  );

  it('answers a malformed address without failing', async () => {
    for (const path of ['/board/cards/%E0%A4%A/move', '/board/cards/%', '/../../etc/passwd']) {
      const answer = await fetch(`${service.base}${path}`, { method: 'POST', headers: { Authorization: `Bearer ${user.token}` } });
      expect(answer.status).toBe(404);
    }
  });

  it('answers 400 to a request target that is not an address at all', async () => {
    const socket = connect(service.port, '127.0.0.1');
    socket.end('GET //[ HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n');
    let answer = '';
    for await (const chunk of socket) answer += chunk;
    expect(answer).toMatch(/^HTTP\/1\.1 400/);
  });
});
