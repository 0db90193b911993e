import type { EventStream } from './event-stream';
import { attachStreamTriggers } from './stream-triggers';

function spyStream() {
  const calls: string[] = [];
  const stream: EventStream = {
    connect: () => calls.push('connect'),
    reconnect: () => calls.push('reconnect'),
    disconnect: () => calls.push('disconnect'),
    subscribe: () => () => undefined,
    subscribeStatus: () => () => undefined,
    getStatus: () => 'off',
  };
  return { stream, calls };
}

const setHidden = (hidden: boolean) => Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });

afterEach(() => setHidden(false));

describe('stream triggers', () => {
  it.each([
    ['auth:unauthorized', window, false, 'disconnect'],
    ['native:resume', window, false, 'reconnect'],
    ['online', window, false, 'reconnect'],
    ['visibilitychange', document, false, 'connect'],
    ['visibilitychange', document, true, null],
  ] as const)('%s (hidden %s) → %s', (name, target, hidden, expected) => {
    const { stream, calls } = spyStream();
    const detach = attachStreamTriggers(stream);
    setHidden(hidden);
    target.dispatchEvent(new Event(name));
    detach();
    target.dispatchEvent(new Event(name));
    expect(calls).toEqual(expected ? [expected] : []);
  });
});
