import { fireEvent, render, screen } from '@testing-library/react';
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
    fireEvent.click(button);
    expect(screen.getByRole('menu').textContent).toContain('ana lima');
    expect(screen.getByText('TEMA DA INTERFACE')).toBeTruthy();
    fireEvent.pointerDown(screen.getByText('fora'));
    expect(screen.queryByRole('menu')).toBeNull();
    fireEvent.click(button);
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it('calls a placeholder-named user "Você"', async () => {
    fireEvent.click(await renderMenu(' Hunter '));
    expect(screen.getByRole('menu').textContent).toContain('Você');
  });
});
