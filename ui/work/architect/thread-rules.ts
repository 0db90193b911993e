import type { Thread } from './conversation-types';

export const NEW_THREAD_TITLE = 'Nova conversa';
export const PERMANENT_TITLE = 'Geral';
export const TITLE_MAX = 60;

/** A random UUID, or the time and a random base-36 text where the platform has none. */
export function newId(): string {
  if (typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  return `${Date.now()}-${Math.random().toString(36).slice(2)}`;
}

export const permanentId = (userId: string | null) => (userId ? `geral:${userId}` : 'geral');
export const isPermanent = (id: string) => id === 'geral' || id.startsWith('geral:');

export const cut = (text: string, max: number) => Array.from(text).slice(0, max).join('');

export function newThread(title = NEW_THREAD_TITLE, fixed = false, now = Date.now()): Thread {
  return { id: newId(), title: cut(title, TITLE_MAX), titleEdited: fixed, titled: fixed, updatedAt: now };
}

/** The permanent thread first, then the others by their last change, newest first. */
export function displayOrder(threads: readonly Thread[]): Thread[] {
  const permanent = threads.filter((thread) => isPermanent(thread.id));
  const others = threads.filter((thread) => !isPermanent(thread.id)).sort((a, b) => b.updatedAt - a.updatedAt);
  return [...permanent, ...others];
}

export const threadLabel = (thread: Thread) => (isPermanent(thread.id) ? PERMANENT_TITLE : thread.title || NEW_THREAD_TITLE);

const two = (value: number) => String(value).padStart(2, '0');

/** "hh:mm" for a change today, else "dd/mm". */
export function threadTime(updatedAt: number, now = Date.now()): string {
  const at = new Date(updatedAt);
  const today = new Date(now);
  const sameDay = at.getFullYear() === today.getFullYear() && at.getMonth() === today.getMonth() && at.getDate() === today.getDate();
  return sameDay ? `${two(at.getHours())}:${two(at.getMinutes())}` : `${two(at.getDate())}/${two(at.getMonth() + 1)}`;
}
