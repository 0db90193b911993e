import { act, render, screen } from '@testing-library/react';
import { Suspense } from 'react';
import { PageErrorBoundary } from '../shell/page-error-boundary';
import { CHUNK_RELOAD_KEY, lazyPage, THIS_BUILD, withChunkReload } from './lazy-page';

const failedImport = () => Promise.reject(new TypeError('Failed to fetch dynamically imported module'));
const flush = () => new Promise((resolve) => setTimeout(resolve, 10));

describe('lazy page loading', () => {
  it('reloads once per build and never settles; later failures of that build propagate', async () => {
    const reload = vi.fn();
    const settled = vi.fn();
    withChunkReload(failedImport, reload, 'build 1')().then(settled, settled);
    await flush();
    expect([reload.mock.calls.length, settled.mock.calls.length, localStorage.getItem(CHUNK_RELOAD_KEY)]).toEqual([1, 0, 'build 1']);

    // The next start of the same build: the script is still missing, so the failure is shown.
    await expect(withChunkReload(failedImport, reload, 'build 1')()).rejects.toThrow('Failed to fetch dynamically imported module');
    expect(reload).toHaveBeenCalledTimes(1);

    // A new build may spend its own reload.
    void withChunkReload(failedImport, reload, 'build 2')();
    await flush();
    expect(reload).toHaveBeenCalledTimes(2);
  });

  it('passes a successful import through untouched', async () => {
    const module = { default: () => null };
    expect(await withChunkReload(async () => module, vi.fn())()).toBe(module);
  });

  it('shows a failed page in the page area, and "Tentar novamente" imports it again', async () => {
    localStorage.setItem(CHUNK_RELOAD_KEY, THIS_BUILD);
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
});
