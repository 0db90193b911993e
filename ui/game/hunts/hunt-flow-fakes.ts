import { createFlowGate } from './hunt-flow-gate';
import type { HuntFlowPorts } from './hunt-flow-ports';
import type { HuntRecord } from './hunt-record';

/**
 * Ports for the flows with scripted dialog answers (a promise holds the dialog open until it
 * settles), recorded service calls, and the provider's real flow gate.
 */
export function fakeFlowPorts(now: number, answers: (boolean | Promise<boolean>)[] = []) {
  const log: string[] = [];
  const saved: (HuntRecord | null)[] = [];
  const cleared: string[] = [];
  const notices: string[] = [];
  const replies: Record<string, (() => Promise<unknown>)[]> = {};
  const reply = (name: string, ...args: unknown[]) => {
    log.push(`${name}(${args.join(', ')})`);
    const next = replies[name]?.shift();
    return next ? next() : Promise.resolve({});
  };
  const ports: HuntFlowPorts = {
    dialogs: {
      showAlert: async (message) => {
        log.push(`alert: ${message}`);
        return true;
      },
      showConfirm: async (message, options) => {
        const answer = await (answers.shift() ?? false);
        log.push(`confirm: ${message} [${options?.confirmLabel}] -> ${answer}`);
        return answer;
      },
    },
    service: {
      startHunt: (...args) => reply('startHunt', ...args),
      completeHunt: (...args) => reply('completeHunt', ...args),
      abortHunt: (...args) => reply('abortHunt', ...args),
      moveBoardCard: (...args) => reply('moveBoardCard', ...args),
    },
    saveRecord: (record) => saved.push(record),
    clearRecord: (sessionId) => cleared.push(sessionId),
    notice: (text) => notices.push(text),
    now: () => now,
  };
  const gate = createFlowGate((flow) => log.push(flow ? `busy: ${flow}` : 'idle'));
  /** Queues the next answers of one service call: a value resolves, an Error rejects. */
  const answer = (name: string, ...values: unknown[]) => {
    replies[name] = values.map((value) => () => (value instanceof Error ? Promise.reject(value) : Promise.resolve(value)));
  };
  return { ports, log, saved, cleared, notices, answer, answers, gate };
}
