import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { installFakeHost } from '../host/testing/fake-host';
import { AuthProvider, KEYRING_UNAVAILABLE, SESSION_NOT_KEPT } from './auth-context';
import { createSessionStore, type SessionVault } from './session-store';
import { SignInGate, type GatePhase } from './sign-in-gate';
import { signedIn, stubAuthService, type AuthAnswer } from './testing/fake-auth-service';

const signupOpen: AuthAnswer = () => Response.json({ signup_enabled: true });

async function renderGate(vault: Partial<SessionVault> = {}, leaving = false) {
  const phases: GatePhase[] = [];
  const store = createSessionStore({ read: async () => null, write: async () => null, delete: async () => null, ...vault });
  render(
    <AuthProvider store={store}>
      <SignInGate leaving={leaving} onPhase={(phase) => phases.push(phase)} />
    </AuthProvider>,
  );
  await screen.findByRole('heading', { name: 'Entre no tesseract' });
  return { phases, store, user: userEvent.setup() };
}

async function fill(user: ReturnType<typeof userEvent.setup>, fields: Record<string, string>) {
  for (const [label, value] of Object.entries(fields)) await user.type(screen.getByLabelText(label), value);
}

const submitButton = () => screen.getByRole('button', { name: /^(Entrar|Criar conta e entrar|Abrindo…)$/ });
const alertText = async () => (await screen.findByRole('alert')).textContent;

beforeEach(() => installFakeHost());
afterEach(() => {
  vi.unstubAllGlobals();
  delete window.__ORVEL_HOST__;
});

describe('sign-in gate', { timeout: 15_000 }, () => {
  it('shows the login texts and no tabs when sign-up is closed or the config cannot be read', async () => {
    for (const config of [() => Response.json({ signup_enabled: 'true' }), undefined]) {
      stubAuthService({ config });
      const { unmount } = render(
        <AuthProvider store={createSessionStore({ read: async () => null, write: async () => null, delete: async () => null })}>
          <SignInGate />
        </AuthProvider>,
      );
      await screen.findByText('Fora do tesseract');
      await act(async () => {});
      expect(screen.queryByRole('tablist')).toBeNull();
      expect(screen.getByRole('link', { name: 'Verificar conexão do app' }).getAttribute('href')).toBe('#/native-check');
      unmount();
    }
  });

  it.each([
    ['login', {}, 'Informe email e senha.'],
    ['login', { Email: '   ', Senha: 'pw' }, 'Informe email e senha.'],
    ['login', { Email: 'a@x.test' }, 'Informe email e senha.'],
    ['signup', { Email: 'a@x.test', Senha: 'pw' }, 'Informe seu nome.'],
    ['signup', { Nome: '  ', Email: 'a@x.test', Senha: 'pw' }, 'Informe seu nome.'],
  ])('validates %s with %j', async (mode, fields, message) => {
    const { sent } = stubAuthService({ config: signupOpen });
    const { user } = await renderGate();
    if (mode === 'signup') await user.click(await screen.findByRole('tab', { name: 'Criar conta' }));
    await fill(user, fields);
    await user.click(submitButton());
    expect(await alertText()).toBe(message);
    expect(sent.map((request) => request.path)).toEqual(['/auth/config']);
  });

  it('opens with the e-mail field focused and drops a complaint about the form once the fields answer it', async () => {
    stubAuthService({});
    const { user } = await renderGate();
    expect(document.activeElement).toBe(screen.getByLabelText('Email'));
    await fill(user, { Email: 'a@x.test' });
    await user.click(submitButton());
    expect(await alertText()).toBe('Informe email e senha.');
    await fill(user, { Senha: 'p' });
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it.each([
    ['login', () => Response.json({ detail: 'Senha incorreta' }, { status: 401 }), 'Senha incorreta'],
    ['login', () => new Response('<html>', { status: 500 }), 'Falha na autenticação'],
    ['login', () => Response.json({ detail: [{ loc: 'x' }] }, { status: 422 }), 'Falha na autenticação'],
    ['signup', () => Response.json({ detail: [{ msg: 'email inválido' }, { msg: 'senha curta' }] }, { status: 422 }), 'email inválido; senha curta'],
    ['signup', () => Response.json({}, { status: 409 }), 'Falha ao criar conta'],
    ['login', () => Response.json({ user_id: 'u1', email: 'a@x.test' }), 'Falha na autenticação'],
    ['signup', () => Response.json({ token: '', user_id: 7 }), 'Falha ao criar conta'],
    ['login', () => Response.json({ token: 'tok' }), 'Falha na autenticação'],
  ])('shows why a refused %s failed', async (mode, answer, message) => {
    stubAuthService({ config: signupOpen, login: answer, signup: answer });
    const { user, phases } = await renderGate();
    if (mode === 'signup') {
      await user.click(await screen.findByRole('tab', { name: 'Criar conta' }));
      await fill(user, { Nome: 'Ana' });
    }
    await fill(user, { Email: 'a@x.test', Senha: 'pw' });
    await user.click(submitButton());
    expect(await alertText()).toBe(message);
    expect(phases).toEqual(['start', 'fail']);
  });

  it('signs up with trimmed fields, shows "Abrindo…" while busy and clears the password', async () => {
    let answer!: () => void;
    const { sent } = stubAuthService({
      config: signupOpen,
      signup: () => new Promise((resolve) => (answer = () => resolve(signedIn('u9', 'Bia')()))),
    });
    const { user, phases } = await renderGate();
    await user.click(await screen.findByRole('tab', { name: 'Criar conta' }));
    expect(screen.getByRole('heading', { name: 'Crie sua entrada' })).toBeTruthy();
    expect(screen.getByLabelText('Senha').getAttribute('autocomplete')).toBe('new-password');
    await fill(user, { Nome: ' Bia ', Email: ' b@x.test ', Senha: ' pw ' });
    await user.click(submitButton());
    expect(submitButton().textContent).toBe('Abrindo…');
    expect((submitButton() as HTMLButtonElement).disabled).toBe(true);
    await waitFor(() => expect(answer).toBeTypeOf('function'));
    await act(async () => answer());
    await waitFor(() => expect(phases).toEqual(['start', 'enter']));
    expect(sent[1]).toEqual({ path: '/auth/signup', body: { email: 'b@x.test', password: ' pw ', name: 'Bia' } });
    expect((screen.getByLabelText('Senha') as HTMLInputElement).value).toBe('');
  });

  it.each([
    ['Credential store unavailable', KEYRING_UNAVAILABLE],
    ['Could not save session', SESSION_NOT_KEPT],
    ['Session too large', SESSION_NOT_KEPT],
  ])('says the keyring did not keep the session, not a wrong password, when the host answers "%s"', async (refusal, shown) => {
    stubAuthService({ login: signedIn() });
    const { user } = await renderGate({ write: async () => Promise.reject(new Error(refusal)) });
    await fill(user, { Email: 'a@x.test', Senha: 'pw' });
    await user.click(submitButton());
    expect(await alertText()).toBe(shown);
    expect(screen.getByRole('heading', { name: 'Entre no tesseract' })).toBeTruthy();
  });

  it('reports a sign-in overtaken by a sign-out as cancelled', async () => {
    let finishWrite!: () => void;
    stubAuthService({ login: signedIn() });
    const { user, store } = await renderGate({ write: () => new Promise<null>((resolve) => (finishWrite = () => resolve(null))) });
    await fill(user, { Email: 'a@x.test', Senha: 'pw' });
    await user.click(submitButton());
    await waitFor(() => expect(finishWrite).toBeTypeOf('function'));
    await act(async () => {
      window.dispatchEvent(new CustomEvent('auth:unauthorized', { detail: { status: 401 } }));
      finishWrite();
    });
    expect(await alertText()).toBe('O login foi cancelado.');
    expect(store.get()).toBeNull();
  });

  it('clears the error and focuses the first field when switching tabs; reveals the password on request', async () => {
    stubAuthService({ config: signupOpen });
    const { user } = await renderGate();
    await user.click(submitButton());
    await alertText();
    await user.click(await screen.findByRole('tab', { name: 'Criar conta' }));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(document.activeElement).toBe(screen.getByLabelText('Nome'));
    await user.click(screen.getByRole('tab', { name: 'Entrar' }));
    expect(document.activeElement).toBe(screen.getByLabelText('Email'));
    await user.click(screen.getByRole('button', { name: 'Mostrar senha' }));
    expect(screen.getByLabelText('Senha').getAttribute('type')).toBe('text');
    expect(screen.getByRole('button', { name: 'Esconder senha' })).toBeTruthy();
  });

  it('does not submit while the shell is taking the gate away', async () => {
    const { sent } = stubAuthService({ login: signedIn() });
    const { user } = await renderGate({}, true);
    await fill(user, { Email: 'a@x.test', Senha: 'pw' });
    expect((submitButton() as HTMLButtonElement).disabled).toBe(true);
    await user.type(screen.getByLabelText('Senha'), '{Enter}');
    expect(sent.filter((request) => request.path === '/auth/login')).toEqual([]);
  });
});
