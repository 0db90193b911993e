import { fireEvent, render, screen } from '@testing-library/react';
import { EmptyPanel } from './empty-panel';
import { ErrorPanel } from './error-panel';
import { LoadingPanel } from './loading-panel';
import { StaleBanner, staleBannerText } from './stale-banner';

describe('shared panels', () => {
  it('loading, error and empty panels carry their frame titles and defaults', () => {
    const retry = vi.fn();
    render(
      <>
        <LoadingPanel />
        <ErrorPanel detail="HTTP 502" onRetry={retry} />
        <EmptyPanel title="Nada aqui" hint="Crie a primeira" />
      </>,
    );
    expect(screen.getByRole('status').textContent).toContain('CARREGANDO');
    expect(screen.getByRole('status').textContent).toContain('Carregando seus dados…');
    const error = screen.getByRole('alert');
    expect(error.textContent).toContain('ERRO DE CONEXÃO');
    expect(error.textContent).toContain('Não foi possível carregar os dados.');
    expect(error.textContent).toContain('Verifique sua conexão e tente novamente.');
    expect(error.querySelector('pre')?.textContent).toBe('HTTP 502');
    fireEvent.click(screen.getByRole('button', { name: 'Tentar novamente' }));
    expect(retry).toHaveBeenCalled();
    expect(screen.getByText('REGISTRO VAZIO')).toBeTruthy();
    expect(screen.getByText('◈')).toBeTruthy();
  });

  it('an error panel without retry offers no button', () => {
    render(<ErrorPanel title="Falhou" />);
    expect(screen.queryByRole('button')).toBeNull();
  });

  it.each([
    [null, 'Conexão instável: exibindo os últimos dados disponíveis. Tentando reconectar.'],
    [new Date(2026, 0, 5, 9, 7).getTime(), 'Conexão instável: exibindo os últimos dados disponíveis (09:07). Tentando reconectar.'],
  ])('stale banner for %s', (at, text) => {
    expect(staleBannerText(at)).toBe(text);
  });

  it('the stale banner offers "Tentar agora" when given a retry', () => {
    const retry = vi.fn();
    render(<StaleBanner at={null} onRetry={retry} />);
    fireEvent.click(screen.getByRole('button', { name: 'Tentar agora' }));
    expect(retry).toHaveBeenCalled();
  });
});
