import type { SessionUser } from './session-record';

const PLACEHOLDER_NAME = /^(ca[çc]ador|hunter)$/i;

/** The user as screens show it: a placeholder name the service gave by default reads as no name. */
export function displayUser(user: SessionUser | null): SessionUser | null {
  if (!user) return null;
  return PLACEHOLDER_NAME.test((user.name ?? '').trim()) ? { ...user, name: '' } : user;
}
