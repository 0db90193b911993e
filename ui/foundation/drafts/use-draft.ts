import { useCallback, useRef, useState, type SetStateAction } from 'react';
import { currentSession } from '../session/current-session';
import { draftStore } from './draft-store';

/** The signed-in user's drafts. */
export const drafts = draftStore(() => currentSession.userId());

export interface DraftOptions<T> {
  /** Accepts a stored value as a draft of this box (anything else reads as no draft). */
  accept(value: unknown): value is T;
  /** A value that is no draft at all: storing it removes the key instead. */
  isEmpty(value: T): boolean;
}

export interface Draft<T> {
  value: T;
  /** Whether the value came back from an earlier visit or start. */
  restored: boolean;
  set(next: SetStateAction<T>): void;
  /** Sent or saved: forget the stored draft and show `next`. */
  clear(next: T): void;
}

/**
 * State for a text box whose draft outlives the page: restored from account storage on the next
 * start and written on every change (one small synchronous write, so even a killed program keeps
 * what was typed a moment before). A null `box` keeps it in memory only.
 */
export function useDraft<T>(box: string | null, initial: () => T, options: DraftOptions<T>): Draft<T> {
  const [start] = useState(() => {
    const stored = box === null ? null : drafts.read(box, options.accept);
    return stored === null ? { value: initial(), restored: false } : { value: stored, restored: true };
  });
  const [value, setValue] = useState<T>(start.value);
  const current = useRef(value);
  const where = useRef({ box, isEmpty: options.isEmpty });
  where.current = { box, isEmpty: options.isEmpty };

  const keep = useCallback((next: T) => {
    current.current = next;
    setValue(next);
    const { box: key, isEmpty } = where.current;
    if (key === null) return;
    if (isEmpty(next)) drafts.clear(key);
    else drafts.write(key, next);
  }, []);

  const set = useCallback(
    (next: SetStateAction<T>) => keep(typeof next === 'function' ? (next as (previous: T) => T)(current.current) : next),
    [keep],
  );
  const clear = useCallback((next: T) => {
    current.current = next;
    setValue(next);
    if (where.current.box !== null) drafts.clear(where.current.box);
  }, []);

  return { value, restored: start.restored, set, clear };
}

export const isText = (value: unknown): value is string => typeof value === 'string';
export const isBlankText = (value: string) => value.trim() === '';
