import { useCallback, useEffect, useRef, useState } from 'react';
import type { ChatMessage } from './conversation-types';
import { applyRunEvent } from './run-events';
import type { RunEvent } from './run-frames';
import { CANCELLED, streamRun, type OpenCall, type RunOutcome } from './run-request';
import { newId } from './thread-rules';
import { createRedrawPacer } from './redraw-pacer';
import type { Threads } from './use-threads';
import { writeMessages } from './thread-store';

export const NO_ANSWER = 'Não recebemos uma resposta. Tente novamente.';
export const LEFT_MID_RUN = 'Resposta interrompida: você saiu da conversa antes do fim. Tente de novo.';

interface LiveRun {
  readonly runId: string;
  readonly threadId: string;
  readonly controller: AbortController;
  answer: ChatMessage;
  /** The messages of the run's thread before the answer, for storing it if the page goes away. */
  readonly before: readonly ChatMessage[];
  detached: boolean;
}

export interface FinishedRun {
  threadId: string;
  userText: string;
  answer: ChatMessage;
}

function closeAnswer(answer: ChatMessage, outcome: RunOutcome): ChatMessage {
  const closed: ChatMessage = { ...answer, streaming: false, thinking: false };
  if (outcome.kind === 'cancelled') return { ...closed, error: CANCELLED };
  if (outcome.kind === 'failed') return { ...closed, error: outcome.message };
  const empty = !closed.content && !(closed.tools?.length ?? 0) && !closed.error;
  return outcome.kind === 'ended' && empty ? { ...closed, error: NO_ANSWER } : closed;
}

/**
 * One run at a time: its events are tied to the run and its thread, applied to its own answer,
 * and shown at a paced rhythm. Leaving the page mid-run stores what had arrived, marked interrupted.
 */
export function useRun(threads: Threads, open: OpenCall, onFinished: (run: FinishedRun) => void, onOnline: () => void) {
  const [live, setLive] = useState(false);
  const current = useRef<LiveRun | null>(null);
  const handlers = useRef({ onFinished, onOnline });
  handlers.current = { onFinished, onOnline };
  const { changeMessages, patchThread } = threads;

  const replaceAnswer = useCallback(
    (run: LiveRun) => {
      if (run.detached) return;
      changeMessages(run.threadId, (messages) => messages.map((message) => (message.id === run.answer.id ? run.answer : message)));
    },
    [changeMessages],
  );

  /** Runs `history` (ending with the user message `sent`) in a thread; refused while a run is live. */
  const start = useCallback(
    async (threadId: string, guided: boolean, history: readonly ChatMessage[], sent: ChatMessage) => {
      if (current.current) return;
      const answer: ChatMessage = { id: newId(), role: 'assistant', content: '', tools: [], streaming: true };
      const run: LiveRun = { runId: newId(), threadId, controller: new AbortController(), answer, before: history, detached: false };
      current.current = run;
      setLive(true);
      changeMessages(threadId, () => [...history, answer]);
      patchThread(threadId, () => ({ updatedAt: Date.now() }));

      const pacer = createRedrawPacer(() => replaceAnswer(run));
      const onEvents = (events: RunEvent[]) => {
        if (run.detached) return;
        for (const event of events) {
          if (event.type.toUpperCase() === 'RUN_STARTED') handlers.current.onOnline();
          run.answer = applyRunEvent(run.answer, event);
        }
        pacer.request();
      };
      const outcome = await streamRun(open, { threadId, runId: run.runId, guided, message: sent }, run.controller.signal, onEvents);
      run.answer = closeAnswer(run.answer, outcome);
      replaceAnswer(run);
      if (current.current === run) current.current = null;
      if (run.detached) return;
      setLive(false);
      if (outcome.kind === 'ended') handlers.current.onFinished({ threadId, userText: sent.content, answer: run.answer });
    },
    [changeMessages, open, patchThread, replaceAnswer],
  );

  const stop = useCallback(() => current.current?.controller.abort(), []);

  // The request is not cancelled when the page goes away, but nothing of it reaches a view any more.
  useEffect(
    () => () => {
      const run = current.current;
      if (!run) return;
      run.detached = true;
      const kept: ChatMessage = { ...run.answer, streaming: false, thinking: false, error: run.answer.error ?? LEFT_MID_RUN };
      writeMessages(run.threadId, [...run.before, kept]);
    },
    [],
  );

  return { live, start, stop, liveThreadId: () => current.current?.threadId ?? null };
}
