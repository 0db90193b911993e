import type { IncomingMessage } from 'node:http';
import type { ServiceContext } from '../service-context';
import type { Db } from '../store/database';
import { findAccount } from './accounts';
import { bearerToken } from './require-user';
import { tokenDigest } from './token-store';
import { HttpError } from '../http/http-error';
import { customerModules, type CustomerModule } from '../domain/admin/customers';

const MODULE_LABELS: Record<CustomerModule, string> = { study: 'Estudo', projects: 'Projetos' };

// The routes each module's pages call; the shared job polling and the papers stay outside both.
const MODULE_PATHS: [CustomerModule, RegExp][] = [
  ['study', /^\/study\//],
  ['study', /^\/teaching\/(ask|materials|conversations)(\/|$)/],
  ['projects', /^\/projects(\/|$)/],
];

export const moduleOfPath = (path: string): CustomerModule | undefined => MODULE_PATHS.find(([, pattern]) => pattern.test(path))?.[0];

export const moduleIsOn = (db: Db, userId: string, module: CustomerModule): boolean => {
  const account = findAccount(db, userId);
  return account !== undefined && customerModules(account)[module];
};

export const moduleOffMessage = (module: CustomerModule) => `${MODULE_LABELS[module]} está desativado para sua conta.`;

export function requireModule(db: Db, userId: string, module: CustomerModule): void {
  if (!moduleIsOn(db, userId, module)) throw new HttpError(403, moduleOffMessage(module));
}

/**
 * Refuses a route of a module that is off for the signed-in account, before its handler runs.
 * Without a valid session the handler answers its own 401.
 */
export function gateModuleRoute(ctx: ServiceContext, path: string, req: IncomingMessage): void {
  const module = moduleOfPath(path);
  if (!module) return;
  const token = bearerToken({ req });
  const userId = token ? ctx.tokens.userFor(tokenDigest(token)) : undefined;
  if (userId) requireModule(ctx.db, userId, module);
}
