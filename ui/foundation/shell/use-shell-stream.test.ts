import { renderHook } from '@testing-library/react';
import type { EventStream } from '../live/event-stream';
import { useShellStream } from './use-shell-stream';

describe('the shell stream', () => {
  it('connects with each token and closes when the shell unmounts', () => {
    const calls: string[] = [];
    const stream = {
      connect: () => calls.push('connect'),
      disconnect: () => calls.push('disconnect'),
      reconnect: () => calls.push('reconnect'),
    } as unknown as EventStream;
    const { rerender, unmount } = renderHook(({ token }) => useShellStream(stream, token), { initialProps: { token: null as string | null } });
    rerender({ token: 't1' });
    expect(calls).toEqual(['connect', 'connect']);
    unmount();
    expect(calls).toEqual(['connect', 'connect', 'disconnect']);
    window.dispatchEvent(new Event('online'));
    expect(calls).toHaveLength(3);
  });
});
