import type { RouteModule } from './route-module';
import { accountStatus } from '../domain/admin/customers';
import { email, parseBody, text } from '../http/validation';
import { HttpError } from '../http/http-error';
import { reply } from '../http/router';
import { createAccount, findAccountByEmail, type Account } from '../auth/accounts';
import { decoyHash, verifyPassword } from '../auth/password-hash';

const LABELS = { email: 'Email', password: 'Senha', name: 'Nome' };

const session = (account: Account, token: string) => ({
  token,
  user_id: account.id,
  email: account.email,
  name: account.name,
});

export const authRoutes: RouteModule = (router, ctx) => {
  router.get('/auth/config', () => ({ signup_enabled: ctx.options.signupEnabled }));

  router.post('/auth/login', async ({ body }) => {
    const input = parseBody(body, { email: email(), password: text({ min: 1, max: 1024 }) }, LABELS);
    const account = findAccountByEmail(ctx.db, input.email);
    const matches = await verifyPassword(input.password, account?.password_hash ?? (await decoyHash));
    if (!account || !matches) throw new HttpError(401, 'Email ou senha incorretos.');
    if (accountStatus(ctx.db, account.id) !== 'active') throw new HttpError(403, 'Esta conta está suspensa.');
    return session(account, ctx.tokens.issue(account.id));
  });

  router.post('/auth/signup', async ({ body }) => {
    if (!ctx.options.signupEnabled) throw new HttpError(403, 'Cadastro público fechado.');
    const input = parseBody(body, {
      email: email(),
      password: text({ min: 8, max: 1024 }),
      name: text({ min: 1, max: 120, trim: true }),
    }, LABELS);
    const account = await createAccount(ctx.db, input);
    if (!account) throw new HttpError(409, 'Este email já está cadastrado.');
    return reply(201, session(account, ctx.tokens.issue(account.id)));
  });
};
