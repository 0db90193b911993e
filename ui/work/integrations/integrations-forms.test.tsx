import { fireEvent, render, screen } from '@testing-library/react';
import { NewAccessForm } from './new-access-form';
import { PermissionGrid } from './permission-grid';
import { sendWindowBack, UNSAFE_RETURN } from './send-window-back';

describe('new access form', () => {
  it.each([
    ['the default', null, 90],
    ['"Sem limite"', 'Sem limite', null],
    ['"1 ano"', '1 ano', 365],
  ])('sends %s validity', async (_case, choice, days) => {
    const onCreate = vi.fn().mockResolvedValue(true);
    render(<NewAccessForm disabled={false} busy={false} onCreate={onCreate} />);
    const button = screen.getByRole('button', { name: 'Criar chave' });
    expect(button).toHaveProperty('disabled', true);
    fireEvent.change(screen.getByRole('textbox', { name: 'Nome do agente' }), { target: { value: '  Professor  ' } });
    if (choice) {
      const select = screen.getByRole('combobox', { name: 'Validade' }) as HTMLSelectElement;
      const option = [...select.options].find((item) => item.text === choice)!;
      fireEvent.change(select, { target: { value: option.value } });
    }
    fireEvent.click(button);
    await vi.waitFor(() => expect(onCreate).toHaveBeenCalledWith({ name: 'Professor', scopes: ['cards:read', 'study:read'], expires_in_days: days }));
    await vi.waitFor(() => expect(screen.getByRole('textbox', { name: 'Nome do agente' })).toHaveProperty('value', ''));
  });

  it('cannot create a key without any scope', () => {
    render(<NewAccessForm disabled={false} busy={false} onCreate={vi.fn()} />);
    fireEvent.change(screen.getByRole('textbox', { name: 'Nome do agente' }), { target: { value: 'x' } });
    fireEvent.click(screen.getByRole('checkbox', { name: 'Novo acesso · Estudo · Consultar' }));
    fireEvent.click(screen.getByRole('checkbox', { name: 'Novo acesso · Cards de tarefas · Consultar' }));
    expect(screen.getByRole('button', { name: 'Criar chave' })).toHaveProperty('disabled', true);
  });
});

it('offers in a consent only the actions the agent asked for', () => {
  render(<PermissionGrid name="Consentimento" scopes={['study:read']} offered={['study:read', 'study:write']} onChange={vi.fn()} />);
  expect(screen.getAllByRole('checkbox').map((box) => box.getAttribute('aria-label'))).toEqual([
    'Consentimento · Estudo · Consultar',
    'Consentimento · Estudo · Criar e editar',
  ]);
  expect(screen.queryByText('Cards de tarefas')).toBeNull();
});

describe('sending the window back after a consent', () => {
  afterEach(() => {
    delete window.__ORVEL_HOST__;
  });

  it.each(['javascript:alert(document.cookie)', 'http://exemplo.com/cb', 'data:text/html,x'])('never opens %s', async (address) => {
    const invoke = vi.fn();
    window.__ORVEL_HOST__ = { invoke, listen: () => () => {} };
    expect(await sendWindowBack(address)).toBe(UNSAFE_RETURN);
    expect(invoke).not.toHaveBeenCalled();
  });

  it('hands a safe address to the host’s opener instead of replacing the interface', async () => {
    const invoke = vi.fn().mockResolvedValue(null);
    window.__ORVEL_HOST__ = { invoke, listen: () => () => {} };
    expect(await sendWindowBack('https://agente.exemplo.com/cb?code=1')).toBeNull();
    expect(invoke).toHaveBeenCalledWith('open_url', { url: 'https://agente.exemplo.com/cb?code=1' });
  });
});
