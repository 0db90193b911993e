import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { serviceBaseUrl } from '../api/service-base-url';
import { NativeCheckScreen } from './native-check-screen';

afterEach(() => vi.unstubAllGlobals());

describe('native-check screen', () => {
  it('describes the build and where it talks to', () => {
    render(<NativeCheckScreen />);
    expect(screen.getByRole('heading', { name: 'Prova técnica do orvel' })).toBeTruthy();
    const texts = [...document.querySelectorAll('.card p')].map((line) => line.textContent);
    expect(texts).toEqual([
      'App: desktop',
      `Origem: ${window.location.origin}`,
      `API: ${serviceBaseUrl}`,
      'Esta verificação consulta somente a configuração pública do servidor.',
    ]);
    expect(screen.getByRole('link', { name: 'Voltar para o app' }).getAttribute('href')).toBe('#/game');
  });

  it.each([
    [() => Response.json({ signup_enabled: true }), 'Conexão disponível. Cadastro público aberto.', []],
    [() => Response.json({ signup_enabled: 'yes' }), 'Conexão disponível. Cadastro público fechado.', []],
    [
      () => new Response('', { status: 503 }),
      'Não foi possível acessar a API nesta origem. Verifique conexão e CORS.',
      ['API respondeu HTTP 503.'],
    ],
    [
      () => Promise.reject(new TypeError('Failed to fetch')),
      'Não foi possível acessar a API nesta origem. Verifique conexão e CORS.',
      ['Failed to fetch'],
    ],
  ])('checks the public configuration (%#)', async (answer, status, reported) => {
    const fetch = vi.fn(async (_url: string, _init?: RequestInit) => answer());
    vi.stubGlobal('fetch', fetch);
    const banner: string[] = [];
    const listener = (event: Event) => banner.push((event as CustomEvent<string>).detail);
    window.addEventListener('native:error', listener);
    render(<NativeCheckScreen />);
    await userEvent.click(screen.getByRole('button', { name: 'Verificar conexão' }));
    expect((await screen.findByRole('status')).textContent).toBe(status);
    window.removeEventListener('native:error', listener);
    expect(banner).toEqual(reported);
    expect(fetch.mock.calls[0][0]).toBe(`${serviceBaseUrl}/auth/config`);
    expect(fetch.mock.calls[0][1]?.signal).toBeInstanceOf(AbortSignal);
  });
});
