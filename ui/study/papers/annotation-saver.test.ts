import { afterEach, describe, expect, it, vi } from 'vitest';
import { createAnnotationSaver, type SaverState } from './annotation-saver';
import type { UserMark } from './paper-records';

const list = (...ids: string[]) => ids.map((id) => ({ id }) as UserMark);

function deferred() {
  let settle!: { resolve: () => void; reject: (error: Error) => void };
  const promise = new Promise<void>((resolve, reject) => (settle = { resolve, reject }));
  return { promise, ...settle };
}

afterEach(() => vi.useRealTimers());

describe('saving the marks', () => {
  it('sends one list at a time and, after the one in flight, only the newest', async () => {
    const calls: { ids: string[]; done: ReturnType<typeof deferred> }[] = [];
    const saver = createAnnotationSaver(
      (marks) => {
        const done = deferred();
        calls.push({ ids: marks.map((m) => m.id), done });
        return done.promise;
      },
      () => undefined,
    );
    saver.save(list('a'));
    saver.save(list('a', 'b'));
    saver.save(list('a', 'b', 'c'));
    expect(calls.map((c) => c.ids)).toEqual([['a']]);
    calls[0].done.resolve();
    await vi.waitFor(() => expect(calls).toHaveLength(2));
    expect(calls[1].ids).toEqual(['a', 'b', 'c']);
    calls[1].done.resolve();
    await vi.waitFor(() => expect(saver.pending()).toBe(false));
  });

  it('reports a failure and retries the newest list until it lands', async () => {
    vi.useFakeTimers();
    const states: SaverState[] = [];
    let attempt = 0;
    const sent: string[][] = [];
    const saver = createAnnotationSaver(
      async (marks) => {
        sent.push(marks.map((m) => m.id));
        attempt += 1;
        if (attempt === 1) throw new Error('Serviço fora do ar');
      },
      (state) => states.push(state),
      { retryMs: 1000 },
    );
    saver.save(list('a'));
    await vi.waitFor(() => expect(states.at(-1)).toEqual({ saving: true, failure: 'Serviço fora do ar', refused: null }));
    saver.save(list('a', 'b'));
    await vi.advanceTimersByTimeAsync(1000);
    expect(sent).toEqual([['a'], ['a', 'b']]);
    expect(states.at(-1)).toEqual({ saving: false, failure: null, refused: null });
    saver.stop();
  });

  it.each([
    [413, 'Corpo da requisição grande demais.', false],
    [422, 'item 1: rect inválido', false],
    [503, 'Serviço indisponível', true],
    [undefined, 'Failed to fetch', true],
  ])('after a failure with status %s it retries on its own: %s', async (status, message, retries) => {
    vi.useFakeTimers();
    const send = vi.fn(async () => {
      throw Object.assign(new Error(message), { status });
    });
    const states: SaverState[] = [];
    const saver = createAnnotationSaver(send, (state) => states.push(state), { retryMs: 1000 });
    saver.save(list('a'));
    await vi.advanceTimersByTimeAsync(1000);
    expect(send).toHaveBeenCalledTimes(retries ? 2 : 1);
    expect(states.at(-1)?.failure).toBe(message);
    saver.retryNow();
    await vi.advanceTimersByTimeAsync(0);
    expect(send).toHaveBeenCalledTimes(retries ? 3 : 2);
    saver.stop();
  });

  it('leaves out a mark the service would refuse, names it, and keeps saving the others and every later one', async () => {
    const sent: string[][] = [];
    const states: SaverState[] = [];
    const saver = createAnnotationSaver(
      async (marks) => void sent.push(marks.map((m) => m.id)),
      (state) => states.push(state),
      { check: (mark) => (mark.id === 'long' ? 'longa demais.' : null), name: (mark) => `a marca ${mark.id}` },
    );
    saver.save(list('a', 'long', 'b'));
    await vi.waitFor(() => expect(saver.pending()).toBe(false));
    saver.save(list('a', 'long', 'b', 'c'));
    await vi.waitFor(() => expect(sent).toHaveLength(2));
    expect(sent).toEqual([['a', 'b'], ['a', 'b', 'c']]);
    expect(states.at(-1)).toEqual({ saving: false, failure: null, refused: 'a marca long: longa demais.' });
    saver.save(list('a', 'b', 'c'));
    await vi.waitFor(() => expect(states.at(-1)).toEqual({ saving: false, failure: null, refused: null }));
  });
});
