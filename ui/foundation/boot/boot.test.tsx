import { act, screen } from '@testing-library/react';
import type { Root } from 'react-dom/client';
import { installFakeHost } from '../host/testing/fake-host';
import { gateFirstScreenHtml } from '../session/gate-first-screen';
import { EMPTY_COMPOSITION } from '../shell/composition';
import { boot, type ApplicationParts } from './boot';
import { lazyPage } from '../lazy/lazy-page';

vi.mock('../shell/tesseract-shell', () => ({ TesseractShell: () => <p>aplicação</p> }));

const APPLICATION: ApplicationParts = {
  composition: EMPTY_COMPOSITION,
  focusWindow: async () => ({ default: () => <p>faixa de foco</p> }),
};

let root: HTMLElement;
let rendered: Root | null = null;
beforeEach(() => {
  root = document.createElement('div');
  document.body.append(root);
  localStorage.setItem('qz:theme-v1', 'calmo');
});
afterEach(() => {
  act(() => rendered?.unmount());
  rendered = null;
  root.remove();
  delete window.__ORVEL_HOST__;
  delete window.__ORVEL_WINDOW__;
});

describe('boot', () => {
  it('renders only the strip in the focus window: no hooks, no session', async () => {
    const host = installFakeHost();
    window.__ORVEL_WINDOW__ = 'focus';
    await act(async () => {
      rendered = await boot(root, APPLICATION, async () => {});
    });
    expect(await screen.findByText('faixa de foco')).toBeTruthy();
    expect(document.documentElement.getAttribute('data-theme')).toBe('calmo');
    expect(host.listenerCount('window:focus-changed')).toBe(0);
    expect(host.commands()).toEqual([]);
  });

  it.each(['main', true, 'FOCUS'])('treats a marker %j as the main window: hooks, then the session around the app', async (marker) => {
    const host = installFakeHost({ read_session: () => null });
    window.__ORVEL_WINDOW__ = marker;
    await act(async () => {
      rendered = await boot(root, APPLICATION, async () => {});
    });
    expect(await screen.findByText('aplicação')).toBeTruthy();
    expect(host.listenerCount('window:focus-changed')).toBe(1);
    expect(host.commands()).toContainEqual(['read_session', {}]);
  });

  it('shows a vault refusal that happened before the first render in the banner', async () => {
    installFakeHost({
      read_session: () => {
        throw 'Denied';
      },
    });
    await act(async () => {
      rendered = await boot(root, APPLICATION, async () => {});
    });
    const alerts = await screen.findAllByRole('alert');
    expect(alerts.map((alert) => alert.textContent)).toEqual([
      'DeniedFechar',
      'Não foi possível restaurar sua sessão. Entre novamente.Limpar sessão',
    ]);
  });

  it('shows the single failure line when the font stylesheet cannot load, with the first screen taken away', async () => {
    document.body.insertAdjacentHTML('afterbegin', gateFirstScreenHtml());
    installFakeHost();
    await boot(root, APPLICATION, async () => Promise.reject(new Error('Falha ao carregar /assets/inter.css')));
    expect([root.textContent, root.getAttribute('role')]).toEqual([
      'Não foi possível iniciar o app: Falha ao carregar /assets/inter.css',
      'alert',
    ]);
    expect(document.getElementById('ov-first-gate')).toBeNull();
  });

  it("keeps the document's first screen over the restoring notice, and takes it away as the application appears", async () => {
    document.body.insertAdjacentHTML('afterbegin', gateFirstScreenHtml());
    let answer: (record: null) => void = () => undefined;
    installFakeHost({ read_session: () => new Promise((resolve) => (answer = resolve)) });
    await act(async () => {
      rendered = await boot(root, APPLICATION, async () => {});
    });
    expect(screen.getByText('Restaurando sua sessão...')).toBeTruthy();
    expect(document.getElementById('ov-first-gate')).not.toBeNull();
    await act(async () => answer(null));
    expect(screen.getByText('aplicação')).toBeTruthy();
    expect(document.getElementById('ov-first-gate')).toBeNull();
  });

  it.each([
    ['a stored session', JSON.stringify({ token: 't', user: { user_id: 'u1' } }), '#/board', ['board']],
    ['a stored session and no address', JSON.stringify({ token: 't', user: { user_id: 'u1' } }), '', ['game']],
    ['no stored session', null, '#/board', []],
  ])('with %s fetches the script of the page the address names', async (_case, stored, hash, fetched) => {
    installFakeHost({ read_session: () => stored });
    window.location.hash = hash;
    const loads: string[] = [];
    const page = (key: string) => lazyPage(async () => {
      loads.push(key);
      return { default: () => <p>{key}</p> };
    });
    const application = { ...APPLICATION, composition: { ...EMPTY_COMPOSITION, pages: { board: { page: page('board') }, game: { page: page('game') } } } };
    await act(async () => {
      rendered = await boot(root, application, async () => {});
    });
    expect(loads).toEqual(fetched);
    window.location.hash = '';
  });
});
