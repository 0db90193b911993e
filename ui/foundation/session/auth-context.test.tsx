import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { installFakeHost } from '../host/testing/fake-host';
import { AuthProvider, useAuth } from './auth-context';
import { createSessionStore, type SessionVault } from './session-store';
import { signedIn, stubAuthService } from './testing/fake-auth-service';

function Probe() {
  const auth = useAuth();
  return (
    <div>
      <p data-testid="who">{auth.isAuthenticated ? `in:${auth.user?.user_id}:${auth.user?.name}` : 'out'}</p>
      <button onClick={auth.logout}>sair</button>
      <button onClick={() => auth.login('a@x.test', 'pw').catch(() => {})}>entrar</button>
    </div>
  );
}

function vaultHolding(stored: unknown, overrides: Partial<SessionVault> = {}) {
  const write = vi.fn(async (_value: string) => null);
  const remove = vi.fn(async () => null);
  const vault: SessionVault = { read: async () => stored, write, delete: remove, ...overrides };
  return { vault: { write, delete: remove }, store: createSessionStore(vault) };
}

const stored = (user: string, name = 'Ana') => JSON.stringify({ token: `tok-${user}`, user: { user_id: user, name } });

function renderLayer(store: ReturnType<typeof createSessionStore>) {
  return render(
    <AuthProvider store={store}>
      <Probe />
    </AuthProvider>,
  );
}

beforeEach(() => {
  installFakeHost();
  stubAuthService({ login: signedIn('u2') });
});

afterEach(() => {
  vi.unstubAllGlobals();
  delete window.__ORVEL_HOST__;
});

describe('session layer start-up', () => {
  it('shows only the restoring text and the version footer until the vault answers', async () => {
    let answer!: (value: unknown) => void;
    const { store } = vaultHolding(null, { read: () => new Promise((resolve) => (answer = resolve)) });
    renderLayer(store);
    expect(screen.getByRole('status').textContent).toContain('Restaurando sua sessão...');
    expect(screen.getByLabelText('Versão do aplicativo')).toBeTruthy();
    expect(screen.queryByTestId('who')).toBeNull();
    await waitFor(() => expect(answer).toBeTypeOf('function'));
    await act(async () => answer(stored('u1')));
    expect(screen.getByTestId('who').textContent).toContain('in:u1:Ana');
  });

  it.each([
    ['the same user keeps local data', stored('u1'), '{"user_id":"u1"}', 'x', '{"user_id":"u1","name":"Ana"}'],
    ['another user clears the previous one', stored('u2'), '{"user_id":"u1"}', null, '{"user_id":"u2","name":"Ana"}'],
    ['no session clears local data', null, '{"user_id":"u1"}', null, null],
  ])('restoring: %s', async (_case, inVault, localUser, huntLeft, localUserAfter) => {
    localStorage.setItem('notes_user', localUser);
    localStorage.setItem('notes_token', 'old');
    localStorage.setItem('cacada_ativa_v1', 'x');
    localStorage.setItem('cacada_sort_v1', 'keep');
    renderLayer(vaultHolding(inVault).store);
    await screen.findByTestId('who');
    expect(localStorage.getItem('cacada_ativa_v1')).toBe(huntLeft);
    expect(localStorage.getItem('notes_user')).toBe(localUserAfter);
    expect(localStorage.getItem('notes_token')).toBeNull();
    expect(localStorage.getItem('cacada_sort_v1')).toBe('keep');
  });

  it('keeps every local key when the vault fails at start, and the same person signing in again finds them', async () => {
    const kept = {
      cacada_ativa_v1: '{"card_id":"c1"}',
      arquiteto_chat: '[{"role":"user"}]',
      'estudo-t1': 'rascunho',
      'sistema_cache_v1:u2:board': '[]',
    };
    localStorage.setItem('notes_user', '{"user_id":"u2"}');
    for (const [key, value] of Object.entries(kept)) localStorage.setItem(key, value);
    const { store } = vaultHolding(null, { read: async () => Promise.reject(new Error('Could not restore session')) });
    renderLayer(store);
    expect((await screen.findByRole('alert')).textContent).toContain('Não foi possível restaurar sua sessão. Entre novamente.');
    expect(screen.getByTestId('who').textContent).toBe('out');
    const left = () => Object.fromEntries(Object.keys(kept).map((key) => [key, localStorage.getItem(key)]));
    expect(left()).toEqual(kept);
    expect(JSON.parse(localStorage.getItem('notes_user')!)).toEqual({ user_id: 'u2' });

    await userEvent.click(screen.getByRole('button', { name: 'entrar' }));
    await screen.findByText('in:u2:Ana');
    expect(left()).toEqual(kept);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('offers "Limpar sessão" when the vault holds an invalid record, and signs out with it', async () => {
    const { store, vault } = vaultHolding('{}');
    renderLayer(store);
    const alert = await screen.findByRole('alert');
    expect(alert.textContent).toContain('Não foi possível restaurar sua sessão. Entre novamente.');
    expect(screen.getByTestId('who').textContent).toBe('out');
    await userEvent.click(screen.getByRole('button', { name: 'Limpar sessão' }));
    await waitFor(() => expect(screen.queryByRole('alert')).toBeNull());
    expect(vault.delete).toHaveBeenCalledTimes(1);
  });

  it('shows a placeholder name as no name', async () => {
    renderLayer(vaultHolding(stored('u1', '  HUNTER ')).store);
    expect((await screen.findByTestId('who')).textContent).toMatch(/^in:u1:$/);
  });
});

describe('sign-out', () => {
  it('signs out at once, cancels the focus alert and clears local data', async () => {
    const host = installFakeHost();
    let finishDelete!: () => void;
    const { store } = vaultHolding(stored('u1'), { delete: () => new Promise<null>((resolve) => (finishDelete = () => resolve(null))) });
    localStorage.setItem('notes_user', '{"user_id":"u1"}');
    localStorage.setItem('sistema_cache_v1:u1:board', 'x');
    renderLayer(store);
    await userEvent.click(await screen.findByRole('button', { name: 'sair' }));
    expect(screen.getByTestId('who').textContent).toBe('out'); // before the vault answered
    expect(host.commands()).toContainEqual(['schedule_focus', { deadline: null }]);
    expect(localStorage.getItem('notes_user')).toBeNull();
    expect(localStorage.getItem('sistema_cache_v1:u1:board')).toBeNull();
    await act(async () => finishDelete());
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('warns when the stored session could not be deleted', async () => {
    const { store } = vaultHolding(stored('u1'), { delete: async () => Promise.reject(new Error('Denied')) });
    renderLayer(store);
    await userEvent.click(await screen.findByRole('button', { name: 'sair' }));
    expect((await screen.findByRole('alert')).textContent).toContain('Você saiu do app, mas não foi possível apagar a sessão salva no aparelho. Tente sair novamente.');
    expect(screen.getByRole('button', { name: 'Limpar sessão' })).toBeTruthy();
  });

  it('happens when any request reports an expired token', async () => {
    renderLayer(vaultHolding(stored('u1')).store);
    await screen.findByText('in:u1:Ana');
    await act(async () => {
      window.dispatchEvent(new CustomEvent('auth:unauthorized', { detail: { status: 401 } }));
    });
    expect(screen.getByTestId('who').textContent).toBe('out');
  });
});

describe('sign-in', () => {
  it('saves the record, adopts the new user locally and publishes it', async () => {
    const { store, vault } = vaultHolding(null);
    localStorage.setItem('estudo-t1', 'previous user');
    renderLayer(store);
    await userEvent.click(await screen.findByRole('button', { name: 'entrar' }));
    await screen.findByText('in:u2:Ana');
    expect(JSON.parse(vault.write.mock.calls[0][0])).toEqual({
      token: 'tok-u2',
      user: { user_id: 'u2', email: 'u2@x.test', name: 'Ana' },
    });
    expect(store.get()?.token).toBe('tok-u2');
    expect(localStorage.getItem('estudo-t1')).toBeNull();
    expect(JSON.parse(localStorage.getItem('notes_user')!)).toMatchObject({ user_id: 'u2' });
  });
});

it('reports use outside the session layer as a programming error', () => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
  expect(() => render(<Probe />)).toThrow('useAuth must be inside AuthProvider');
});
