import { act, fireEvent, render, screen } from '@testing-library/react';
import { AuthProvider } from '../session/auth-context';
import type { SessionRecord } from '../session/session-record';
import type { SessionStore } from '../session/session-store';
import { AccountMenu } from './hud/account-menu';

function storeWith(record: SessionRecord): SessionStore {
  let current: SessionRecord | null = record;
  return {
    get: () => current,
    restore: async () => current,
    save: async (next) => (current = next),
    clear: async () => {
      current = null;
    },
  };
}

async function renderMenu(name: string) {
  render(
    <AuthProvider store={storeWith({ token: 't', user: { user_id: 'u1', email: 'ana@example.org', name } })}>
      <AccountMenu />
      <p>fora</p>
    </AuthProvider>,
  );
  return screen.findByTitle('Sua conta');
}

describe('account menu', () => {
  it('opens on its initial, names the user and closes on a press outside or on Escape', async () => {
    const button = await renderMenu('ana lima');
    expect(button.textContent).toBe('A');
    expect(screen.getByRole('button', { name: 'Sua conta' })).toBe(button);
    fireEvent.click(button);
    expect(button.getAttribute('aria-expanded')).toBe('true');
    expect(screen.getByRole('group', { name: 'Sua conta' }).textContent).toContain('ana lima');
    expect(screen.getAllByText(/tema da interface/i)).toHaveLength(1);
    expect(screen.getByRole('combobox', { name: 'Tema da interface' })).toBeTruthy();
    fireEvent.pointerDown(screen.getByText('fora'));
    expect(screen.queryByRole('group')).toBeNull();
    fireEvent.click(button);
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(screen.queryByRole('group')).toBeNull();
  });

  it('opens at its first control on ArrowDown and gives the focus back to the button on Escape', async () => {
    const button = await renderMenu('ana lima');
    button.focus();
    fireEvent.keyDown(button, { key: 'ArrowDown' });
    const select = screen.getByRole('combobox', { name: 'Tema da interface' });
    expect(document.activeElement).toBe(select);
    fireEvent.keyDown(select, { key: 'Escape' });
    expect(screen.queryByRole('group')).toBeNull();
    expect(document.activeElement).toBe(button);
  });

  it('closes when the focus moves outside it', async () => {
    fireEvent.click(await renderMenu('ana lima'));
    const outside = document.createElement('button');
    document.body.append(outside);
    act(() => outside.focus());
    expect(screen.queryByRole('group')).toBeNull();
    outside.remove();
  });

  it('calls a placeholder-named user "Você"', async () => {
    fireEvent.click(await renderMenu(' Hunter '));
    expect(screen.getByRole('group', { name: 'Sua conta' }).textContent).toContain('Você');
  });
});
