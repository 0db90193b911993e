import { readLocal, removeLocal, writeLocal } from './safe-storage';
import type { SessionUser } from './session-record';

/** Which user's local data is on this device, kept across starts. */
export const LOCAL_USER_KEY = 'notes_user';
/** An older key that may still hold a token in the clear; only ever removed. */
export const LEGACY_TOKEN_KEY = 'notes_token';

export function readLocalUser(): SessionUser | null {
  const text = readLocal(LOCAL_USER_KEY);
  if (text === null) return null;
  try {
    const user = JSON.parse(text) as SessionUser | null;
    return user && typeof user === 'object' && user.user_id != null ? { ...user, user_id: String(user.user_id) } : null;
  } catch {
    return null;
  }
}

/** The user id that namespaces local caches; null when unknown. */
export function currentLocalUserId(): string | null {
  return readLocalUser()?.user_id ?? null;
}

export function writeLocalUser(user: SessionUser): void {
  writeLocal(LOCAL_USER_KEY, JSON.stringify({ user_id: user.user_id, email: user.email, name: user.name }));
}

export function removeLocalUser(): void {
  removeLocal(LOCAL_USER_KEY);
}

export function removeLegacyToken(): void {
  removeLocal(LEGACY_TOKEN_KEY);
}
