import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { ThemeFieldset } from './theme-fieldset';
import { ThemeSelect } from './theme-select';

describe('theme pickers', () => {
  it('list the themes in catalogue order and apply and store a choice at once, staying in step', async () => {
    document.documentElement.setAttribute('data-theme', 'noturno');
    const user = userEvent.setup();
    render(
      <>
        <ThemeSelect />
        <ThemeFieldset />
      </>,
    );
    const select = screen.getByRole('combobox', { name: 'Tema da interface' }) as HTMLSelectElement;
    expect([...select.options].map((option) => option.text)).toEqual(['Noturno', 'Sistema', 'Claro Calmo', 'Alto Contraste']);
    expect(screen.getByRole('group', { name: 'Tema da interface' }).textContent).toContain(
      'A troca muda só as cores. Botões, menus e textos ficam no mesmo lugar.',
    );

    await user.selectOptions(select, 'calmo');
    expect(document.documentElement.getAttribute('data-theme')).toBe('calmo');
    expect(localStorage.getItem('qz:theme-v1')).toBe('calmo');
    expect((screen.getByRole('radio', { name: /Claro Calmo/ }) as HTMLInputElement).checked).toBe(true);

    await user.click(screen.getByRole('radio', { name: /Alto Contraste/ }));
    expect(localStorage.getItem('qz:theme-v1')).toBe('contraste');
    expect(select.value).toBe('contraste');
  });
});
