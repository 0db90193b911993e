import type { HuntFlowPorts } from './hunt-flow-ports';
import type { HuntRecord } from './hunt-record';

/** Ports for the flows with scripted dialog answers and recorded service calls. */
export function fakeFlowPorts(now: number, answers: boolean[] = []) {
  const log: string[] = [];
  const saved: (HuntRecord | null)[] = [];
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
        const answer = answers.shift() ?? false;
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
    notice: (text) => notices.push(text),
    setBusy: () => {},
    now: () => now,
  };
  /** Queues the next answers of one service call: a value resolves, an Error rejects. */
  const answer = (name: string, ...values: unknown[]) => {
    replies[name] = values.map((value) => () => (value instanceof Error ? Promise.reject(value) : Promise.resolve(value)));
  };
  return { ports, log, saved, notices, answer, answers };
}
