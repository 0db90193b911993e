import { act, screen } from '@testing-library/react';
import { installFakeHost } from '../host/testing/fake-host';
import { boot } from './boot';

vi.mock('../../game/focus-strip/focus-strip-root', () => ({ default: () => <p>faixa de foco</p> }));
vi.mock('../shell/application', () => ({ default: () => <p>aplicação</p> }));

let root: HTMLElement;
beforeEach(() => {
  root = document.createElement('div');
  document.body.append(root);
  localStorage.setItem('qz:theme-v1', 'calmo');
});
afterEach(() => {
  root.remove();
  delete window.__ORVEL_HOST__;
  delete window.__ORVEL_WINDOW__;
});

describe('boot', () => {
  it('renders only the strip in the focus window: no hooks, no session', async () => {
    const host = installFakeHost();
    window.__ORVEL_WINDOW__ = 'focus';
    await act(() => boot(root, async () => {}));
    expect(await screen.findByText('faixa de foco')).toBeTruthy();
    expect(document.documentElement.getAttribute('data-theme')).toBe('calmo');
    expect(host.listenerCount('window:focus-changed')).toBe(0);
    expect(host.commands()).toEqual([]);
  });

  it.each(['main', true, 'FOCUS'])('treats a marker %j as the main window: hooks, then the session around the app', async (marker) => {
    const host = installFakeHost({ read_session: () => null });
    window.__ORVEL_WINDOW__ = marker;
    await act(() => boot(root, async () => {}));
    expect(await screen.findByText('aplicação')).toBeTruthy();
    expect(host.listenerCount('window:focus-changed')).toBe(1);
    expect(host.commands()).toContainEqual(['read_session', {}]);
  });

  it('shows the single failure line when the font stylesheet cannot load', async () => {
    installFakeHost();
    await boot(root, async () => Promise.reject(new Error('Falha ao carregar /assets/inter.css')));
    expect([root.textContent, root.getAttribute('role')]).toEqual([
      'Não foi possível iniciar o app: Falha ao carregar /assets/inter.css',
      'alert',
    ]);
  });
});
