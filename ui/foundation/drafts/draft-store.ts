import { accountStorage, type AccountStorage } from '../session/account-storage';

/** Every draft key starts with this; the account-change cleanup removes them all. */
export const DRAFT_KEY_PREFIX = 'qz:draft-v1:';

/** One box a person writes in, for one user: "qz:draft-v1:{user}:{box}". */
export const draftKey = (userId: string, box: string) => `${DRAFT_KEY_PREFIX}${userId}:${box}`;

/**
 * What a person typed and has not sent or saved yet, kept per user in account storage as they type,
 * so a crash or a closed window does not take it. Storage that is full or unavailable only means the
 * draft lives in memory: it never stops the typing.
 */
export interface DraftStore {
  read<T>(box: string, accept: (value: unknown) => value is T): T | null;
  write(box: string, value: unknown): void;
  clear(box: string): void;
}

export function draftStore(userId: () => string | null, storage: AccountStorage = accountStorage): DraftStore {
  const keyOf = (box: string) => {
    const user = userId();
    return user ? draftKey(user, box) : null;
  };
  return {
    read(box, accept) {
      const key = keyOf(box);
      if (!key) return null;
      try {
        const text = storage.getItem(key);
        if (text === null) return null;
        const value: unknown = JSON.parse(text);
        return accept(value) ? value : null;
      } catch {
        return null;
      }
    },
    write(box, value) {
      const key = keyOf(box);
      if (!key) return;
      try {
        storage.setItem(key, JSON.stringify(value));
      } catch {
        // Full or unavailable storage: the draft stays on screen.
      }
    },
    clear(box) {
      const key = keyOf(box);
      if (!key) return;
      try {
        storage.removeItem(key);
      } catch {
        // Nothing stored, nothing to remove.
      }
    },
  };
}
