import { dispatchUnauthorized, isApiError } from '../../foundation/api/api-error';
import type { OpenedResponse, RequestOptions } from '../../foundation/api/transport';
import type { ChatMessage } from './conversation-types';
import { createFrameReader, type RunEvent } from './run-frames';

export type OpenCall = (path: string, options?: Omit<RequestOptions, 'responseType'>) => Promise<OpenedResponse>;

export type RunOutcome =
  | { kind: 'ended' }
  | { kind: 'failed'; message: string }
  | { kind: 'cancelled' }
  /** The session changed under the run: as if it never happened. */
  | { kind: 'dropped' };

export const SESSION_EXPIRED = 'Sua sessão expirou. Entre novamente.';
export const CANCELLED = 'Interrompido por você.';

export interface RunRequest {
  threadId: string;
  runId: string;
  guided: boolean;
  message: Pick<ChatMessage, 'id' | 'content'>;
}

async function refusalText(response: Response): Promise<string> {
  let detail: unknown;
  try {
    detail = ((await response.json()) as { detail?: unknown })?.detail;
  } catch {
    detail = undefined;
  }
  if (typeof detail === 'string') return detail;
  const message = (detail as { message?: unknown } | undefined)?.message;
  return typeof message === 'string' ? message : `Não foi possível enviar a mensagem (HTTP ${response.status}).`;
}

const isAbort = (error: unknown) => error instanceof DOMException && error.name === 'AbortError';

/**
 * Sends one run and hands its events over as each chunk arrives. The backend keeps the earlier
 * turns of the thread, so only the new user message travels.
 */
export async function streamRun(
  open: OpenCall,
  run: RunRequest,
  signal: AbortSignal,
  onEvents: (events: RunEvent[]) => void,
): Promise<RunOutcome> {
  try {
    const { response, current } = await open(`/chat/agui${run.guided ? '?mestre=1' : ''}`, {
      method: 'POST',
      signal,
      body: JSON.stringify({
        threadId: run.threadId,
        runId: run.runId,
        state: {},
        messages: [{ id: run.message.id, role: 'user', content: run.message.content }],
        tools: [],
        context: [],
        forwardedProps: {},
      }),
    });
    if (response.status === 401) {
      dispatchUnauthorized();
      return { kind: 'failed', message: SESSION_EXPIRED };
    }
    if (!response.ok || !response.body) return { kind: 'failed', message: await refusalText(response) };
    const reader = response.body.getReader();
    const frames = createFrameReader();
    for (;;) {
      const { value, done } = await reader.read();
      if (!current()) {
        void reader.cancel().catch(() => undefined);
        return { kind: 'dropped' };
      }
      const events = done ? frames.finish() : frames.push(value);
      if (events.some((event) => event.type.toUpperCase() === 'RUN_ERROR' && event.status === 401)) dispatchUnauthorized();
      if (events.length > 0) onEvents(events);
      if (done) return { kind: 'ended' };
    }
  } catch (error) {
    if (signal.aborted || isAbort(error)) return { kind: 'cancelled' };
    if (isApiError(error) && error.status === 499) return { kind: 'dropped' };
    return { kind: 'failed', message: error instanceof Error ? error.message : String(error) };
  }
}
