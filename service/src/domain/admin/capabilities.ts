import type { RequestContext } from '../../http/router';
import type { ServiceContext } from '../../service-context';
import { requireUser } from '../../auth/require-user';
import { findAccount } from '../../auth/accounts';
import { forbidden } from '../../http/http-error';

export const CAPABILITIES = [
  'customers:read',
  'customers:write',
  'traces:read',
  'traces:content',
  'config:read',
  'config:write',
  'audit:read',
  'support:read',
] as const;
export type Capability = (typeof CAPABILITIES)[number];

// Administrators hold every console capability; everyone else holds none.
export function capabilitiesOf(ctx: ServiceContext, userId: string): readonly Capability[] {
  return findAccount(ctx.db, userId)?.is_admin === 1 ? CAPABILITIES : [];
}

/** The signed-in staff member, when they hold the capability; anyone else is refused. */
export function requireCapability(ctx: ServiceContext, request: RequestContext, capability: Capability): string {
  const userId = requireUser(ctx, request);
  if (!capabilitiesOf(ctx, userId).includes(capability)) throw forbidden();
  return userId;
}
