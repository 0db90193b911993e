import { parseSessionRecord, type SessionRecord } from './session-record';

/** The host's session vault: one text per window's user, read, written and deleted. */
export interface SessionVault {
  read(): Promise<unknown>;
  write(value: string): Promise<unknown>;
  delete(): Promise<unknown>;
}

export interface SessionStore {
  get(): SessionRecord | null;
  restore(): Promise<SessionRecord | null>;
  save(record: SessionRecord): Promise<SessionRecord | null>;
  clear(): Promise<void>;
}

/**
 * Serialises every vault operation in issue order, and lets the last save or clear win:
 * a generation counter, raised by each save and clear, decides whether a read or write
 * that finishes later still counts. So a sign-out pressed during a sign-in leaves the
 * user signed out, and a slow start-up read never overwrites a newer sign-in.
 */
export function createSessionStore(vault: SessionVault): SessionStore {
  let cached: SessionRecord | null = null;
  let generation = 0;
  let tail: Promise<unknown> = Promise.resolve();

  function enqueue<T>(operation: () => Promise<T>): Promise<T> {
    const run = tail.then(operation, operation);
    // A failing operation must not stop the ones issued after it.
    tail = run.catch(() => {});
    return run;
  }

  return {
    get: () => cached,

    async restore() {
      const issuedAt = generation;
      const stored = await enqueue(() => vault.read());
      if (generation !== issuedAt) return cached;
      cached = parseSessionRecord(stored);
      return cached;
    },

    async save(record) {
      const mine = ++generation;
      await enqueue(() => vault.write(JSON.stringify(record)));
      if (generation !== mine) return null;
      cached = record;
      return record;
    },

    async clear() {
      ++generation;
      cached = null;
      await enqueue(() => vault.delete());
    },
  };
}
