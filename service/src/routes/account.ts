import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { findAccount } from '../auth/accounts';

// Administrators hold every console capability; everyone else holds none.
const ADMIN_CAPABILITIES = ['customers.read', 'customers.archive', 'teaching.jobs.read'];

export const accountRoutes: RouteModule = (router, ctx) => {
  router.get('/modules', (request) => {
    const account = findAccount(ctx.db, requireUser(ctx, request))!;
    return { modules: { study: account.module_study === 1, projects: account.module_projects === 1 } };
  });

  router.get('/admin/access', (request) => {
    const account = findAccount(ctx.db, requireUser(ctx, request))!;
    return { is_admin: account.is_admin === 1, capabilities: account.is_admin === 1 ? ADMIN_CAPABILITIES : [] };
  });
};
