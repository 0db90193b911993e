import { readLocal, readLocalJson, removeLocal, writeLocal } from '../../foundation/session/safe-storage';
import type { ChatMessage, Thread } from './conversation-types';
import { cut, newThread, PERMANENT_TITLE, permanentId } from './thread-rules';

export const THREADS_KEY = 'arquiteto_sessions_v1';
export const ACTIVE_KEY = 'arquiteto_active_v1';
export const MESSAGES_PREFIX = 'arquiteto_chat_v1:';
export const OLD_MESSAGES_KEY = 'arquiteto_chat_v1';
export const OLD_THREAD_KEY = 'arquiteto_thread_v1';
export const KEPT_MESSAGES = 80;
/** Most characters one thread's stored messages may take: web-view storage holds about 5 million for everything. */
export const THREAD_STORAGE_CHARS = 1_000_000;

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null;
const isList = (value: unknown): value is unknown[] => Array.isArray(value);

function asThread(value: unknown): Thread | null {
  if (!isObject(value) || typeof value.id !== 'string' || value.id === '') return null;
  return {
    id: value.id,
    title: typeof value.title === 'string' ? value.title : '',
    titleEdited: value.titleEdited === true,
    titled: value.titled === true,
    updatedAt: typeof value.updatedAt === 'number' ? value.updatedAt : 0,
    ...(value.mestre === true ? { mestre: true } : {}),
  };
}

// The live-run flags describe a run in progress; a stored message never carries them.
function withoutLiveFlags<T extends { streaming?: unknown; thinking?: unknown }>(message: T): Omit<T, 'streaming' | 'thinking'> {
  const { streaming: _streaming, thinking: _thinking, ...kept } = message;
  return kept;
}

function asMessage(value: unknown): ChatMessage | null {
  if (!isObject(value) || (value.role !== 'user' && value.role !== 'assistant')) return null;
  const content = typeof value.content === 'string' ? value.content : '';
  return { ...withoutLiveFlags(value), id: String(value.id ?? ''), role: value.role, content } as ChatMessage;
}

export function readThreads(): Thread[] {
  return readLocalJson(THREADS_KEY, [], isList).flatMap((value) => asThread(value) ?? []);
}

export const writeThreads = (threads: readonly Thread[]) => writeLocal(THREADS_KEY, JSON.stringify(threads));

function readMessagesAt(key: string): ChatMessage[] {
  return readLocalJson(key, [], isList).flatMap((value) => asMessage(value) ?? []);
}

export const readMessages = (threadId: string) => readMessagesAt(MESSAGES_PREFIX + threadId);

/**
 * Keeps the last messages of a thread, without the live-run flags, within its share of storage:
 * the oldest go first, also when the storage is full. Answers false when not even the newest
 * message could be kept (the conversation then lives in memory only).
 */
export function writeMessages(threadId: string, messages: readonly ChatMessage[]): boolean {
  const sizes = messages.slice(-KEPT_MESSAGES).map((message) => JSON.stringify(withoutLiveFlags(message)));
  let from = 0;
  let total = sizes.reduce((sum, text) => sum + text.length + 1, 1);
  while (from < sizes.length - 1 && total > THREAD_STORAGE_CHARS) total -= sizes[from++].length + 1;
  for (;;) {
    if (writeLocal(MESSAGES_PREFIX + threadId, `[${sizes.slice(from).join(',')}]`)) return true;
    if (from >= sizes.length - 1) return false;
    // Full storage: make room by dropping the older half of what is left.
    from += Math.max(1, Math.floor((sizes.length - from) / 2));
  }
}

export const removeMessages = (threadId: string) => removeLocal(MESSAGES_PREFIX + threadId);
export const readActive = () => readLocal(ACTIVE_KEY);
export const writeActive = (threadId: string) => writeLocal(ACTIVE_KEY, threadId);

/** The older single conversation becomes a thread of its own, once. */
function migrateOldConversation(threads: Thread[], now: number): Thread[] {
  const oldId = readLocal(OLD_THREAD_KEY);
  if (!oldId || threads.some((thread) => thread.id === oldId)) return threads;
  const messages = readMessagesAt(OLD_MESSAGES_KEY);
  const firstUser = messages.find((message) => message.role === 'user')?.content.trim();
  const migrated: Thread = { id: oldId, title: cut(firstUser || 'Conversa anterior', 40), titleEdited: false, titled: false, updatedAt: now };
  writeMessages(oldId, messages);
  removeLocal(OLD_MESSAGES_KEY);
  removeLocal(OLD_THREAD_KEY);
  return [migrated, ...threads];
}

/** A list kept under the bare permanent id moves to this user's permanent id, with its messages. */
function ensurePermanent(threads: Thread[], userId: string | null, now: number): Thread[] {
  const id = permanentId(userId);
  let list = threads;
  if (userId && !list.some((thread) => thread.id === id) && list.some((thread) => thread.id === 'geral')) {
    if (readMessages(id).length === 0) writeMessages(id, readMessages('geral'));
    removeMessages('geral');
    list = list.map((thread) => (thread.id === 'geral' ? { ...thread, id } : thread));
  }
  const existing = list.find((thread) => thread.id === id);
  const permanent: Thread = existing
    ? { ...existing, title: PERMANENT_TITLE, titleEdited: true }
    : { id, title: PERMANENT_TITLE, titleEdited: true, titled: true, updatedAt: now };
  return [permanent, ...list.filter((thread) => thread.id !== id)];
}

/** Reads (and repairs) the thread list when the page opens; answers the list and the thread to show. */
export function openThreads(userId: string | null, now = Date.now()): { threads: Thread[]; activeId: string } {
  let threads = migrateOldConversation(readThreads(), now);
  if (threads.length === 0) threads = [newThread(undefined, false, now)];
  threads = ensurePermanent(threads, userId, now);
  writeThreads(threads);
  const stored = readActive();
  const activeId = stored && threads.some((thread) => thread.id === stored) ? stored : threads[0].id;
  return { threads, activeId };
}
