import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { currentSession } from '../../foundation/session/current-session';
import type { ArchitectRequest, ChatMessage } from './conversation-types';
import { kickoffMessage, takeKickoff } from './handover';
import { cut, newId, newThread, TITLE_MAX } from './thread-rules';
import { useRun, type FinishedRun } from './use-run';
import { useThreads } from './use-threads';
import { useAssistantStatus } from './use-assistant-status';
import { useReadAloud } from './use-read-aloud';

const GUIDED_START_DELAY_MS = 80;

const userMessage = (content: string): ChatMessage => ({ id: newId(), role: 'user', content });

interface Options {
  initialRequest: ArchitectRequest | null;
  onRequestConsumed: () => void;
  /** The card of the focus session running now, if any. */
  activeHuntCardId: string | null;
}

/** The conversation's state and actions: threads, the run, titles, reading aloud and hand-overs. */
export function useConversation({ initialRequest, onRequestConsumed, activeHuntCardId }: Options) {
  const threads = useThreads(currentSession.userId());
  const status = useAssistantStatus();
  const speech = useReadAloud(api.open);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => void (mounted.current = false);
  }, []);

  const { patchThread, latest } = threads;
  const finished = useCallback(
    ({ threadId, userText, answer }: FinishedRun) => {
      const thread = latest.current.threads.find((entry) => entry.id === threadId);
      if (thread && !thread.titleEdited && !thread.titled && answer.content) {
        api.chatTitle<{ title?: unknown }>({ user_text: userText, assistant_text: answer.content }).then(
          (reply) => {
            const title = typeof reply?.title === 'string' ? cut(reply.title.trim(), TITLE_MAX) : '';
            patchThread(threadId, (now) => (now.titleEdited || !title ? { titled: true } : { title, titled: true }));
          },
          () => patchThread(threadId, () => ({ titled: true })),
        );
      }
      if (answer.content && speech.voiceOn && status.speechEnabled && mounted.current) void speech.play(answer);
    },
    [latest, patchThread, speech, status.speechEnabled],
  );
  const run = useRun(threads, api.open, finished, status.markOnline);

  const { live, start } = run;
  const guidedThread = useCallback((id: string) => latest.current.threads.find((thread) => thread.id === id)?.mestre === true, [latest]);

  const send = useCallback(
    (text: string): boolean => {
      const content = text.trim();
      if (!content || live) return false;
      const { threadId, messages } = latest.current.view;
      const sent = userMessage(content);
      void start(threadId, guidedThread(threadId), [...messages, sent], sent);
      return true;
    },
    [guidedThread, latest, live, start],
  );

  /** Sends the last user message again, dropping what came after it. */
  const retry = useCallback(() => {
    if (live) return;
    const { threadId, messages } = latest.current.view;
    const last = messages.map((message) => message.role).lastIndexOf('user');
    if (last < 0) return;
    void start(threadId, guidedThread(threadId), messages.slice(0, last + 1), messages[last]);
  }, [guidedThread, latest, live, start]);

  // Requests from other pages: each id taken once, and held while a run is live so the run's
  // events never land in the request's thread.
  const seen = useRef(new Set<string>());
  const queue = useRef<ArchitectRequest[]>([]);
  const [queued, setQueued] = useState(0);
  useEffect(() => {
    if (!initialRequest || seen.current.has(initialRequest.id)) return;
    seen.current.add(initialRequest.id);
    queue.current.push(initialRequest);
    setQueued((count) => count + 1);
    onRequestConsumed();
  }, [initialRequest, onRequestConsumed]);
  const { addThread } = threads;
  useEffect(() => {
    if (live) return;
    const request = queue.current.shift();
    if (!request) return;
    const thread = newThread(request.title, true);
    addThread(thread);
    const sent = userMessage(request.message);
    void start(thread.id, false, [sent], sent);
  }, [addThread, live, queued, start]);

  // Guided study from a focus session: the hand-off is looked at once, when the page opens.
  const guided = useRef<{ looked: boolean; threadId?: string; message?: string }>({ looked: false });
  useEffect(() => {
    if (!guided.current.looked) {
      guided.current.looked = true;
      const kickoff = takeKickoff(activeHuntCardId);
      if (!kickoff) return;
      const thread = { ...newThread(kickoff.cardName, true), mestre: true };
      addThread(thread);
      guided.current = { looked: true, threadId: thread.id, message: kickoffMessage(kickoff) };
    }
    const { threadId, message } = guided.current;
    if (!threadId || !message) return;
    const timer = setTimeout(() => {
      guided.current = { looked: true };
      const sent = userMessage(message);
      void start(threadId, true, [sent], sent);
    }, GUIDED_START_DELAY_MS);
    return () => clearTimeout(timer);
  }, [activeHuntCardId, addThread, start]);

  return { threads, run, status, speech, send, retry };
}

export type Conversation = ReturnType<typeof useConversation>;
