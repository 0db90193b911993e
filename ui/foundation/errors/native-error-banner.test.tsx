import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { reportNativeError } from '../host/host';
import { showBootFailure } from './boot-failure';
import { NativeErrorBanner } from './native-error-banner';

describe('native error banner', () => {
  it('shows the latest reported failure until "Fechar"', async () => {
    render(<NativeErrorBanner />);
    expect(screen.queryByRole('alert')).toBeNull();
    act(() => {
      reportNativeError(new Error('Denied'));
      reportNativeError('Session too large');
    });
    expect(screen.getByRole('alert').textContent).toContain('Session too large');
    await userEvent.click(screen.getByRole('button', { name: 'Fechar' }));
    expect(screen.queryByRole('alert')).toBeNull();
  });
});

describe('boot failure', () => {
  it.each([
    [new Error('chunk missing'), 'Não foi possível iniciar o app: chunk missing'],
    ['plain text', 'Não foi possível iniciar o app: plain text'],
  ])('replaces the root with one alert line (%#)', (error, text) => {
    const root = document.createElement('div');
    root.innerHTML = '<p>half rendered</p>';
    showBootFailure(root, error);
    expect([root.textContent, root.getAttribute('role')]).toEqual([text, 'alert']);
  });
});
