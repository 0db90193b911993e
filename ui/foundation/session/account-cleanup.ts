import { accountStorage, type AccountStorage } from './account-storage';

/** Keys that begin with any of these hold one user's data. */
export const ACCOUNT_KEY_PREFIXES: readonly string[] = [
  'sistema_cache_v1:',
  'qz:lesson-audio:',
  'qz:tutor:',
  'qz:profile-job:',
  'qz:draft-v1:',
  'arquiteto_sessions',
  'arquiteto_chat',
  'arquiteto_active',
  'arquiteto_hunt',
  'arquiteto_thread',
  'study_quiz_rascunho',
  'study_active_seconds',
  'estudo-',
  'cacada_ativa',
];

/** Removes the previous user's local data; device-wide keys (theme, sort orders) stay. */
export function clearAccountData(storage: AccountStorage = accountStorage): void {
  try {
    const doomed: string[] = [];
    for (let index = 0; index < storage.length; index += 1) {
      const key = storage.key(index);
      if (key !== null && ACCOUNT_KEY_PREFIXES.some((prefix) => key.startsWith(prefix))) doomed.push(key);
    }
    for (const key of doomed) storage.removeItem(key);
  } catch {
    // Without storage there is nothing left behind to clear.
  }
}
