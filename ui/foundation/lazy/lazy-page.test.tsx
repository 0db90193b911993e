import * as React from 'react';
import { act, render, screen } from '@testing-library/react';
import { Suspense } from 'react';
import { PageErrorBoundary } from '../shell/page-error-boundary';
import { armChunkReload, CHUNK_RELOAD_KEY, lazyPage, RELOAD_GUARD_MS, withChunkReload } from './lazy-page';

const failedImport = () => Promise.reject(new TypeError('Failed to fetch dynamically imported module'));
const flush = () => new Promise((resolve) => setTimeout(resolve, 10));

describe('lazy page loading', () => {
  it('reloads once per start and never settles; the start that reload caused shows the failure', async () => {
    const reload = vi.fn();
    const settled = vi.fn();
    armChunkReload();
    withChunkReload(failedImport, reload)().then(settled, settled);
    await flush();
    expect([reload.mock.calls.length, settled.mock.calls.length, localStorage.getItem(CHUNK_RELOAD_KEY)]).toEqual([1, 0, null]);
    const spentAt = Number(sessionStorage.getItem(CHUNK_RELOAD_KEY));
    expect(Math.abs(spentAt - Date.now())).toBeLessThan(1000);

    // The reloaded start keeps the mark: the script is still missing, so the failure is shown, no loop.
    armChunkReload(spentAt + 2_000);
    await expect(withChunkReload(failedImport, reload)()).rejects.toThrow('Failed to fetch dynamically imported module');
    expect(reload).toHaveBeenCalledTimes(1);

    // A later start (the same build included) may spend its own reload.
    armChunkReload(spentAt + RELOAD_GUARD_MS);
    void withChunkReload(failedImport, reload)();
    await flush();
    expect(reload).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['a mark from an earlier start', (now: number) => String(now - RELOAD_GUARD_MS - 1), null],
    ['an unreadable mark', () => 'ontem', null],
    ['a mark written in the future', (now: number) => String(now + 60_000), null],
    ['the mark of the reload that caused this start', (now: number) => String(now - 500), 'kept'],
  ])('a start clears %s', (_case, mark, outcome) => {
    const now = 1_000_000;
    sessionStorage.setItem(CHUNK_RELOAD_KEY, mark(now));
    armChunkReload(now);
    expect(sessionStorage.getItem(CHUNK_RELOAD_KEY) === null ? null : 'kept').toBe(outcome);
  });

  it('passes a successful import through untouched', async () => {
    const module = { default: () => null };
    expect(await withChunkReload(async () => module, vi.fn())()).toBe(module);
  });

  it('shows a failed page in the page area, and "Tentar novamente" imports it again', async () => {
    sessionStorage.setItem(CHUNK_RELOAD_KEY, String(Date.now()));
    const load = vi
      .fn<() => Promise<{ default: () => React.ReactNode }>>()
      .mockImplementationOnce(failedImport)
      .mockResolvedValueOnce({ default: () => <h1>Quadro</h1> });
    const Page = lazyPage(load);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    render(
      <PageErrorBoundary>
        <Suspense fallback={<p>carregando</p>}>
          <Page />
        </Suspense>
      </PageErrorBoundary>,
    );
    expect(await screen.findByText('Failed to fetch dynamically imported module')).toBeTruthy();
    await act(async () => screen.getByRole('button', { name: 'Tentar novamente' }).click());
    expect(await screen.findByRole('heading', { name: 'Quadro' })).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(2);
  });

  it('shows a preloaded page at once, without its fallback, and imports it only once', async () => {
    const load = vi.fn(async () => ({ default: ({ name }: { name: string }) => <h1>{name}</h1> }));
    const Page = lazyPage(load);
    await Page.preload();
    await Page.preload();
    render(
      <Suspense fallback={<p>carregando</p>}>
        <Page name="Notas" />
      </Suspense>,
    );
    expect(screen.getByRole('heading', { name: 'Notas' })).toBeTruthy();
    expect(screen.queryByText('carregando')).toBeNull();
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('keeps a page shown before its script arrived mounted when it is drawn again', async () => {
    let mounts = 0;
    function Counter({ label }: { label: string }) {
      const [id] = React.useState(() => ++mounts);
      return <h1>{`${label} ${id}`}</h1>;
    }
    const Page = lazyPage(async () => ({ default: Counter }));
    const view = (label: string) => (
      <Suspense fallback={<p>carregando</p>}>
        <Page label={label} />
      </Suspense>
    );
    const { rerender } = render(view('a'));
    expect(await screen.findByRole('heading', { name: 'a 1' })).toBeTruthy();
    rerender(view('b'));
    expect(screen.getByRole('heading', { name: 'b 1' })).toBeTruthy();
  });
});
