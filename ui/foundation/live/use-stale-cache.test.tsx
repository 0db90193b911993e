import { act, render, screen } from '@testing-library/react';
import { ApiError } from '../api/api-error';
import { useLiveRefresh } from './use-live-refresh';
import { useStaleCache } from './use-stale-cache';
import { EventStreamContext } from './window-event-stream';
import type { EventStream } from './event-stream';
import type { LiveEvent } from './live-event';

function fakeStream() {
  const listeners = new Set<(e: LiveEvent) => void>();
  const stream: EventStream = {
    connect: () => undefined,
    reconnect: () => undefined,
    disconnect: () => undefined,
    subscribe: (l) => (listeners.add(l), () => void listeners.delete(l)),
    subscribeStatus: () => () => undefined,
    getStatus: () => 'live',
  };
  return { stream, send: (event_type: string) => listeners.forEach((l) => l({ event_type, event: 'X', metadata: {} })) };
}

function BoardLike({ load }: { load: () => Promise<string[]> }) {
  const { data, stale, error, reload } = useStaleCache('board', load);
  useLiveRefresh(reload, ['CARD']);
  return (
    <p>
      {data?.join(',') ?? '-'} {stale ? 'stale' : 'fresh'} {error ? 'error' : ''}
    </p>
  );
}

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.setItem('notes_user', JSON.stringify({ user_id: 'u1' }));
});
afterEach(() => vi.useRealTimers());

describe('a page on the live refresh and the stale cache', () => {
  it('reloads on its event, falls back to the stored copy marked stale, and recovers', async () => {
    const { stream, send } = fakeStream();
    const load = vi
      .fn<() => Promise<string[]>>()
      .mockResolvedValueOnce(['a'])
      .mockRejectedValueOnce(new ApiError('Request failed', 502))
      .mockResolvedValueOnce(['a', 'b']);
    render(
      <EventStreamContext.Provider value={stream}>
        <BoardLike load={load} />
      </EventStreamContext.Provider>,
    );
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByText(/a fresh/)).toBeTruthy();

    for (let i = 0; i < 5; i += 1) send('CARD');
    await act(() => vi.advanceTimersByTimeAsync(400));
    expect(load).toHaveBeenCalledTimes(2);
    expect(screen.getByText(/a stale/)).toBeTruthy();

    send('SYNC');
    await act(() => vi.advanceTimersByTimeAsync(400));
    expect(screen.getByText(/a,b fresh/)).toBeTruthy();
  });

  it('treats a 499 as a read that never happened', async () => {
    const { stream, send } = fakeStream();
    const load = vi
      .fn<() => Promise<string[]>>()
      .mockResolvedValueOnce(['a'])
      .mockRejectedValueOnce(new ApiError('A sessão mudou durante a solicitação.', 499));
    render(
      <EventStreamContext.Provider value={stream}>
        <BoardLike load={load} />
      </EventStreamContext.Provider>,
    );
    await act(() => vi.advanceTimersByTimeAsync(0));
    send('CARD');
    await act(() => vi.advanceTimersByTimeAsync(400));
    expect(load).toHaveBeenCalledTimes(2);
    expect(screen.getByText(/a fresh/).textContent).not.toContain('error');
  });
});
