import { vi } from 'vitest';

type Handler = (payload: unknown) => void;

/**
 * Installs a stand-in for the host's bridge on window: commands answer from `answers`
 * (a function may throw a plain text, as the host refuses), events are emitted by the test.
 */
export function installFakeHost(answers: Record<string, (args: Record<string, unknown>) => unknown> = {}) {
  const listeners = new Map<string, Set<Handler>>();
  const invoke = vi.fn(async (command: string, args: Record<string, unknown> = {}) => {
    const answer = answers[command];
    return answer ? answer(args) : null;
  });
  window.__ORVEL_HOST__ = {
    invoke,
    listen: (event, handler) => {
      if (!listeners.has(event)) listeners.set(event, new Set());
      listeners.get(event)!.add(handler);
      return () => listeners.get(event)!.delete(handler);
    },
  };
  return {
    invoke,
    emit: (event: string, payload: unknown) => listeners.get(event)?.forEach((handler) => handler(payload)),
    listenerCount: (event: string) => listeners.get(event)?.size ?? 0,
    commands: () => invoke.mock.calls.map(([command, args]) => [command, args]),
    remove: () => delete window.__ORVEL_HOST__,
  };
}
