import { render, screen } from '@testing-library/react';
import { Component, Suspense, type ReactNode } from 'react';
import { CHUNK_RELOAD_KEY, lazyPage, rearmChunkReload, withChunkReload } from './lazy-page';

const failedImport = () => Promise.reject(new TypeError('Failed to fetch dynamically imported module'));

describe('lazy page loading', () => {
  it('reloads once on the first failure and never settles; the second failure propagates', async () => {
    const reload = vi.fn();
    const load = withChunkReload(failedImport, reload);
    const settled = vi.fn();
    load().then(settled, settled);
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(reload).toHaveBeenCalledTimes(1);
    expect(settled).not.toHaveBeenCalled();
    expect(Number(sessionStorage.getItem(CHUNK_RELOAD_KEY))).toBeGreaterThan(0);

    await expect(load()).rejects.toThrow('Failed to fetch dynamically imported module');
    expect(reload).toHaveBeenCalledTimes(1);

    rearmChunkReload();
    load();
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(reload).toHaveBeenCalledTimes(2);
  });

  it('passes a successful import through untouched', async () => {
    const module = { default: () => null };
    expect(await withChunkReload(async () => module, vi.fn())()).toBe(module);
  });

  it('renders a lazy page, and its failure reaches the page area once the reload is spent', async () => {
    sessionStorage.setItem(CHUNK_RELOAD_KEY, '1');
    class Boundary extends Component<{ children: ReactNode }, { error?: Error }> {
      state: { error?: Error } = {};
      static getDerivedStateFromError(error: Error) {
        return { error };
      }
      render() {
        return this.state.error ? <p role="alert">{this.state.error.message}</p> : this.props.children;
      }
    }
    const Page = lazyPage(async () => ({ default: () => <h1>Quadro</h1> }));
    const Broken = lazyPage(failedImport);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    render(
      <Suspense fallback={<p>carregando</p>}>
        <Page />
        <Boundary>
          <Broken />
        </Boundary>
      </Suspense>,
    );
    expect(await screen.findByRole('heading', { name: 'Quadro' })).toBeTruthy();
    expect((await screen.findByRole('alert')).textContent).toBe('Failed to fetch dynamically imported module');
  });
});
