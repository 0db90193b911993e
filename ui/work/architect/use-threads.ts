import { useCallback, useEffect, useRef, useState } from 'react';
import type { ChatMessage, Thread } from './conversation-types';
import { openThreads, readMessages, removeMessages, writeActive, writeMessages, writeThreads } from './thread-store';
import { isPermanent, newThread } from './thread-rules';

export interface ThreadView {
  readonly threadId: string;
  readonly messages: readonly ChatMessage[];
}

// While a reply streams, the thread is stored at most this often; the final answer is stored at once.
const STREAMING_STORE_MS = 400;

/**
 * The thread list and the thread in view. Every change of the list is stored at once; the
 * messages in view are stored whenever they change.
 */
export function useThreads(userId: string | null) {
  const [initial] = useState(() => openThreads(userId));
  const [threads, setThreads] = useState<Thread[]>(initial.threads);
  const [view, setView] = useState<ThreadView>(() => ({ threadId: initial.activeId, messages: readMessages(initial.activeId) }));
  // A turn the storage refused: the conversation goes on in memory, and the page says so.
  const [unkept, setUnkept] = useState(false);
  const latest = useRef({ threads, view });
  latest.current = { threads, view };
  const keep = useCallback((threadId: string, messages: readonly ChatMessage[]) => setUnkept(!writeMessages(threadId, messages)), []);

  const changeThreads = useCallback((change: (list: Thread[]) => Thread[]) => {
    const next = change(latest.current.threads);
    latest.current.threads = next;
    writeThreads(next);
    setThreads(next);
  }, []);

  const patchThread = useCallback(
    (id: string, patch: (thread: Thread) => Partial<Thread>) =>
      changeThreads((list) => list.map((thread) => (thread.id === id ? { ...thread, ...patch(thread) } : thread))),
    [changeThreads],
  );

  /** Shows a thread with the given messages (its stored ones by default) and remembers it as active. */
  const show = useCallback((threadId: string, messages: readonly ChatMessage[] = readMessages(threadId)) => {
    writeActive(threadId);
    const next = { threadId, messages };
    latest.current.view = next;
    setView(next);
  }, []);

  /** Changes one thread's messages: in view through the state, otherwise straight in storage. */
  const changeMessages = useCallback((threadId: string, change: (messages: readonly ChatMessage[]) => readonly ChatMessage[]) => {
    if (latest.current.view.threadId !== threadId) {
      keep(threadId, change(readMessages(threadId)));
      return;
    }
    const next = { threadId, messages: change(latest.current.view.messages) };
    latest.current.view = next;
    setView(next);
  }, [keep]);

  const addThread = useCallback(
    (thread: Thread) => {
      changeThreads((list) => [thread, ...list]);
      show(thread.id, []);
    },
    [changeThreads, show],
  );

  const createThread = useCallback(() => addThread(newThread()), [addThread]);

  /**
   * Removes a thread and its messages. With only the permanent thread left, a new conversation
   * joins it; when the removed thread was in view, the first one left (in stored order) is shown.
   */
  const removeThread = useCallback(
    (id: string) => {
      removeMessages(id);
      let left = latest.current.threads.filter((thread) => thread.id !== id);
      if (left.every((thread) => isPermanent(thread.id))) left = [...left, newThread()];
      changeThreads(() => left);
      if (latest.current.view.threadId === id) show(left[0].id);
    },
    [changeThreads, show],
  );

  // Store the messages in view; a streaming answer is stored on a slower beat.
  const storeTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => {
    const store = () => {
      storeTimer.current = null;
      keep(latest.current.view.threadId, latest.current.view.messages);
    };
    if (!view.messages.some((message) => message.streaming)) {
      if (storeTimer.current) clearTimeout(storeTimer.current);
      store();
    } else if (!storeTimer.current) {
      storeTimer.current = setTimeout(store, STREAMING_STORE_MS);
    }
  }, [view, keep]);
  useEffect(() => () => void (storeTimer.current && clearTimeout(storeTimer.current)), []);

  return { threads, view, latest, unkept, changeThreads, patchThread, show, changeMessages, addThread, createThread, removeThread };
}

export type Threads = ReturnType<typeof useThreads>;
