import { randomUUID } from 'node:crypto';
import type { ServiceContext } from '../../service-context';
import { AGENT_TOOLS } from './agent-tools';
import { argumentPieces, deltasOf, frameOf, type AgentEvent } from './agent-frames';
import { planFor } from './agent-script';

export type AgentRun = {
  userId: string;
  threadId: string;
  runId: string;
  message: string;
  guided: boolean;
  /** Whether the run's token still signs this user in; checked before every step. */
  stillSignedIn(): boolean;
};

export type RunOutput = {
  write(frame: string): void;
  /** True once the client went away (it pressed "Parar" or left): the run stops at the next step. */
  closed(): boolean;
};

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** Plays one run of the stand-in agent, frame by frame, paced like a model that writes as it thinks. */
export async function playAgentRun(ctx: ServiceContext, run: AgentRun, out: RunOutput): Promise<void> {
  const paceMs = ctx.options.agentPaceMs;
  const ids = { threadId: run.threadId, runId: run.runId };
  // False once the client is gone or the session ended; every later step is skipped.
  const emit = async (event: AgentEvent): Promise<boolean> => {
    if (out.closed()) return false;
    if (!run.stillSignedIn()) {
      out.write(frameOf({ type: 'RUN_ERROR', message: 'Sua sessão expirou. Entre novamente.', status: 401, ...ids }));
      return false;
    }
    out.write(frameOf(event));
    if (paceMs > 0) await pause(paceMs);
    return true;
  };
  const stream = async (start: AgentEvent, content: string, pieces: string[], end: AgentEvent) => {
    if (!(await emit(start))) return false;
    for (const delta of pieces) if (!(await emit({ ...start, type: content, delta }))) return false;
    return emit(end);
  };

  if (!(await emit({ type: 'RUN_STARTED', ...ids }))) return;
  let lastResult = '';
  for (const step of planFor(run.message, run.guided)) {
    let going = true;
    switch (step.kind) {
      case 'think': {
        const messageId = randomUUID();
        going =
          (await emit({ type: 'REASONING_START', messageId })) &&
          (await stream({ type: 'REASONING_MESSAGE_START', messageId }, 'REASONING_MESSAGE_CONTENT', deltasOf(step.text), {
            type: 'REASONING_MESSAGE_END',
            messageId,
          })) &&
          (await emit({ type: 'REASONING_END', messageId }));
        break;
      }
      case 'say':
      case 'conclude': {
        const text = step.kind === 'say' ? step.text : step.text(lastResult);
        const messageId = randomUUID();
        going = await stream({ type: 'TEXT_MESSAGE_START', messageId, role: 'assistant' }, 'TEXT_MESSAGE_CONTENT', deltasOf(text), {
          type: 'TEXT_MESSAGE_END',
          messageId,
        });
        break;
      }
      case 'tool': {
        const toolCallId = `call_${randomUUID().slice(0, 8)}`;
        if (!(await emit({ type: 'TOOL_CALL_START', toolCallId, toolCallName: step.name }))) return;
        for (const delta of argumentPieces(step.args)) if (!(await emit({ type: 'TOOL_CALL_ARGS', toolCallId, delta }))) return;
        if (!(await emit({ type: 'TOOL_CALL_END', toolCallId }))) return;
        lastResult = AGENT_TOOLS[step.name](ctx, run.userId, step.args);
        going = await emit({ type: 'TOOL_CALL_RESULT', toolCallId, messageId: randomUUID(), content: lastResult, role: 'tool' });
        break;
      }
      case 'fail':
        await emit({ type: 'RUN_ERROR', message: step.message, ...ids });
        return;
    }
    if (!going) return;
  }
  await emit({ type: 'RUN_FINISHED', ...ids });
}
