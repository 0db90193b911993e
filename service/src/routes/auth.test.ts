import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startTestService, type TestService } from '../../test-support/service-fixture';

let service: TestService;
beforeAll(async () => {
  service = await startTestService();
});
afterAll(() => service.close());

describe('sign-up and login', () => {
  it('signs up, then logs in with the same password and gets a new token', async () => {
    const email = 'Maria@Example.org';
    const signup = await service.api('POST', '/auth/signup', { body: { email, password: 'senha secreta', name: '  Maria ' } });
    expect(signup.status).toBe(201);
    expect(signup.body).toEqual({ token: expect.any(String), user_id: expect.any(String), email: 'maria@example.org', name: 'Maria' });

    const login = await service.api('POST', '/auth/login', { body: { email: 'maria@example.org', password: 'senha secreta' } });
    expect(login.status).toBe(200);
    expect(login.body.user_id).toBe(signup.body.user_id);
    expect(login.body.token).not.toBe(signup.body.token);
  });

  it('stores only a salted scrypt hash of the password and a digest of the token', async () => {
    const account = await service.signUp();
    const row = service.db.prepare('SELECT password_hash FROM users WHERE id = ?').get(account.user_id) as { password_hash: string };
    expect(row.password_hash).toMatch(/^scrypt\$16384\$8\$1\$/);
    expect(row.password_hash).not.toContain('uma senha longa');
    const tokens = service.db.prepare('SELECT token_hash FROM tokens WHERE user_id = ?').all(account.user_id) as { token_hash: string }[];
    expect(tokens.map((t) => t.token_hash)).not.toContain(account.token);
  });

  it('refuses a duplicate e-mail with 409 whatever its letter case, keeping the first account', async () => {
    const first = await service.api('POST', '/auth/signup', { body: { email: 'dup@example.org', password: 'primeira senha', name: 'Um' } });
    const again = await service.api('POST', '/auth/signup', { body: { email: 'DUP@example.org', password: 'outra senha', name: 'Dois' } });
    expect(again.status).toBe(409);
    expect(typeof again.body.detail).toBe('string');
    const login = await service.api('POST', '/auth/login', { body: { email: 'dup@example.org', password: 'primeira senha' } });
    expect(login.body.user_id).toBe(first.body.user_id);
  });

  it.each([
    ['a wrong password', 'dup@example.org', 'senha errada'],
    ['an unknown e-mail', 'ninguem@example.org', 'primeira senha'],
  ])('answers 401 with the same text for %s', async (_case, email, password) => {
    const answer = await service.api('POST', '/auth/login', { body: { email, password } });
    expect(answer).toMatchObject({ status: 401, body: { detail: 'Email ou senha incorretos.' } });
  });

  it.each([
    ['no body', undefined, ['body']],
    ['a list as body', [], ['body']],
    ['a short password', { email: 'a@example.org', password: 'curta', name: 'A' }, ['body', 'password']],
    ['a malformed e-mail', { email: 'sem-arroba', password: 'senha longa', name: 'A' }, ['body', 'email']],
    ['a blank name', { email: 'a@example.org', password: 'senha longa', name: '   ' }, ['body', 'name']],
    ['a number as name', { email: 'a@example.org', password: 'senha longa', name: 7 }, ['body', 'name']],
  ])('refuses a sign-up with %s as 422 with a detail list of {loc, msg, type}', async (_case, body, loc) => {
    const answer = await service.api('POST', '/auth/signup', { body });
    expect(answer.status).toBe(422);
    expect(answer.body.detail).toContainEqual({ loc, msg: expect.any(String), type: expect.any(String) });
  });

  it('labels each refused field in its message, since the gate shows only the messages', async () => {
    const answer = await service.api('POST', '/auth/signup', { body: { email: 'x', password: '1', name: '' } });
    expect(answer.body.detail.map((issue: { msg: string }) => issue.msg.split(':')[0])).toEqual(['Email', 'Senha', 'Nome']);
  });

  it('refuses malformed JSON with 422 and does not create anything', async () => {
    const before = service.db.prepare('SELECT COUNT(*) AS n FROM users').get();
    const answer = await service.api('POST', '/auth/signup', { rawBody: '{"email": "a@example.org",' });
    expect(answer.status).toBe(422);
    expect(service.db.prepare('SELECT COUNT(*) AS n FROM users').get()).toEqual(before);
  });

  it('answers 413 to a body over the size limit', async () => {
    const answer = await service.api('POST', '/auth/login', { rawBody: JSON.stringify({ email: 'x'.repeat(1_100_000) }) });
    expect(answer.status).toBe(413);
  });
});

describe('bearer tokens', () => {
  it.each([
    ['no header', {}],
    ['a random token', { Authorization: 'Bearer not-a-real-token' }],
    ['a malformed header', { Authorization: 'Token abc' }],
  ])('answers 401 with a detail for %s', async (_case, headers) => {
    const answer = await service.api('GET', '/board', { headers });
    expect(answer.status).toBe(401);
    expect(typeof answer.body.detail).toBe('string');
  });

  it('refuses a token once it has expired', async () => {
    const account = await service.signUp();
    expect((await service.api('GET', '/board', { token: account.token })).status).toBe(200);
    expect((await service.api('POST', '/test-controls/expire-token', { body: { token: account.token } })).status).toBe(204);
    expect((await service.api('GET', '/board', { token: account.token })).status).toBe(401);
  });
});

describe('public configuration and unknown paths', () => {
  it('tells whether public sign-up is open', async () => {
    expect(await service.api('GET', '/auth/config')).toMatchObject({ status: 200, body: { signup_enabled: true } });
  });

  it.each([
    ['GET', '/nowhere', 404],
    ['DELETE', '/auth/config', 405],
  ])('%s %s answers %i with a detail', async (method, path, status) => {
    const answer = await service.api(method, path);
    expect(answer.status).toBe(status);
    expect(answer.body.detail).toEqual(expect.any(String));
  });
});

describe('without test controls', () => {
  it('has no way to expire a token', async () => {
    const plain = await startTestService({ testControls: false });
    try {
      expect((await plain.api('POST', '/test-controls/expire-token', { body: { token: 'x' } })).status).toBe(404);
    } finally {
      await plain.close();
    }
  });
});
