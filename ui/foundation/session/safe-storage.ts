import { accountStorage } from './account-storage';

/** Reads a local key; an unavailable storage reads as absent. */
export function readLocal(key: string): string | null {
  try {
    return accountStorage.getItem(key);
  } catch {
    return null;
  }
}

/**
 * Writes a local key and answers whether it was stored; an unavailable or full storage never
 * throws, the value then stays in memory only (callers that keep a person's work say so).
 */
export function writeLocal(key: string, value: string): boolean {
  try {
    accountStorage.setItem(key, value);
    return true;
  } catch {
    return false;
  }
}

export function removeLocal(key: string): void {
  try {
    accountStorage.removeItem(key);
  } catch {
    // Nothing stored, nothing to remove.
  }
}

/** Parses a JSON value stored under `key`, or returns `fallback` when absent, unreadable or of another type. */
export function readLocalJson<T>(key: string, fallback: T, accept: (value: unknown) => value is T): T {
  const text = readLocal(key);
  if (text === null) return fallback;
  try {
    const value: unknown = JSON.parse(text);
    return accept(value) ? value : fallback;
  } catch {
    return fallback;
  }
}
