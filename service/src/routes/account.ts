import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { findAccount } from '../auth/accounts';
import { capabilitiesOf } from '../domain/admin/capabilities';


export const accountRoutes: RouteModule = (router, ctx) => {
  router.get('/modules', (request) => {
    const account = findAccount(ctx.db, requireUser(ctx, request))!;
    return { modules: { study: account.module_study === 1, projects: account.module_projects === 1 } };
  });

  router.get('/admin/access', (request) => {
    const capabilities = capabilitiesOf(ctx, requireUser(ctx, request));
    return { is_admin: capabilities.length > 0, capabilities };
  });
};
