import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { UpdateHandle, Updater } from './host-updater';
import { UpdateControl } from './update-control';

interface Deferred<T> {
  promise: Promise<T>;
  resolve(value: T): void;
  reject(error: Error): void;
}

function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  let reject!: (error: Error) => void;
  const promise = new Promise<T>((ok, fail) => ((resolve = ok), (reject = fail)));
  return { promise, resolve, reject };
}

/** An updater whose every call waits for the test to answer it. */
function manualUpdater() {
  const checks: Deferred<UpdateHandle | null>[] = [];
  const installs: Deferred<unknown>[] = [];
  const updater = {
    check: vi.fn(() => {
      const call = deferred<UpdateHandle | null>();
      checks.push(call);
      return call.promise;
    }),
    install: vi.fn(() => {
      const call = deferred<unknown>();
      installs.push(call);
      return call.promise;
    }),
    release: vi.fn(),
    restart: vi.fn(() => new Promise<unknown>(() => {})),
  } satisfies Updater;
  return { updater, checks, installs };
}

const update = (version: string, rid = 1): UpdateHandle => ({ rid, version });
const button = (name: string | RegExp) => screen.getByRole('button', { name });

async function answer<T>(call: Deferred<T> | undefined, value: T | Error) {
  await act(async () => {
    if (value instanceof Error) call!.reject(value);
    else call!.resolve(value);
  });
}

describe('update control', () => {
  it('checks once on mount and offers a found update without a click', async () => {
    const { updater, checks } = manualUpdater();
    render(<UpdateControl updater={updater} />);
    expect(button('Buscar atualização')).toBeTruthy(); // automatic checks show no progress
    await answer(checks[0], update('1.0.15'));
    expect(button('Atualizar para v1.0.15')).toBeTruthy();
    expect(updater.check).toHaveBeenCalledTimes(1);
  });

  it('keeps quiet when the automatic check fails or finds nothing', async () => {
    for (const result of [new Error('offline'), null]) {
      const { updater, checks } = manualUpdater();
      const { unmount } = render(<UpdateControl updater={updater} />);
      await answer(checks[0], result);
      expect(button('Buscar atualização')).toBeTruthy();
      expect(screen.queryByRole('status')).toBeNull();
      unmount();
    }
  });

  it('runs one manual check at a time and reports its outcome', async () => {
    const user = userEvent.setup();
    const { updater, checks } = manualUpdater();
    render(<UpdateControl updater={updater} />);
    await answer(checks[0], null);

    await user.click(button('Buscar atualização'));
    expect((button('Buscando atualização...') as HTMLButtonElement).disabled).toBe(true);
    await answer(checks[1], null);
    expect(screen.getByRole('status').textContent).toBe('Você está na versão mais recente.');

    await user.click(button('Buscar atualização'));
    await answer(checks[2], new Error('bad signature'));
    expect(screen.getByRole('status').textContent).toBe('Não foi possível atualizar. Tente novamente ou baixe no site.');
    expect(screen.getByRole('link', { name: 'baixe no site' }).getAttribute('href')).toMatch(/^https:\/\/.+\/downloads$/);
    expect(updater.check).toHaveBeenCalledTimes(3);
  });

  it('ignores a second check while the first is running', async () => {
    const { updater, checks } = manualUpdater();
    render(<UpdateControl updater={updater} />);
    // The automatic check is still running: a manual one is refused.
    await userEvent.click(button('Buscar atualização'));
    expect(updater.check).toHaveBeenCalledTimes(1);
    await answer(checks[0], null);
  });

  it('asks for confirmation, installs and restarts; "Agora não" goes back', async () => {
    const user = userEvent.setup();
    const { updater, checks, installs } = manualUpdater();
    render(<UpdateControl updater={updater} />);
    await answer(checks[0], update('2.0.0', 7));

    await user.click(button('Atualizar para v2.0.0'));
    expect(screen.getByRole('alert').textContent).toContain('Salve seus rascunhos. O app será reiniciado.');
    await user.click(button('Agora não'));
    await user.click(button('Atualizar para v2.0.0'));
    await user.click(button('Instalar v2.0.0 e reiniciar'));
    expect((button('Instalando atualização...') as HTMLButtonElement).disabled).toBe(true);
    expect(updater.install).toHaveBeenCalledWith(update('2.0.0', 7));
    await answer(installs[0], null);
    expect(updater.restart).toHaveBeenCalledTimes(1);
  });

  it('shows the error line when installing fails', async () => {
    const user = userEvent.setup();
    const { updater, checks, installs } = manualUpdater();
    render(<UpdateControl updater={updater} />);
    await answer(checks[0], update('2.0.0'));
    await user.click(button('Atualizar para v2.0.0'));
    await user.click(button('Instalar v2.0.0 e reiniciar'));
    await answer(installs[0], new Error('version mismatch'));
    expect(screen.getByRole('status').textContent).toContain('Não foi possível atualizar.');
    expect(updater.restart).not.toHaveBeenCalled();
  });

  it('releases the held update when it unmounts', async () => {
    const { updater, checks } = manualUpdater();
    const { unmount } = render(<UpdateControl updater={updater} />);
    await answer(checks[0], update('2.0.0', 1));
    expect(updater.release).not.toHaveBeenCalled();
    unmount();
    expect(updater.release).toHaveBeenCalledWith(update('2.0.0', 1));
  });

  it('releases a result that arrives after unmounting', async () => {
    const { updater, checks } = manualUpdater();
    const { unmount } = render(<UpdateControl updater={updater} />);
    unmount();
    await answer(checks[0], update('2.0.0', 3));
    await waitFor(() => expect(updater.release).toHaveBeenCalledWith(update('2.0.0', 3)));
  });
});
