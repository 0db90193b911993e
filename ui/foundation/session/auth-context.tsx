import { createContext, useCallback, useContext, useEffect, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { invokeHost } from '../host/host';
import { VersionFooter } from '../update/version-footer';
import { clearAccountData } from './account-cleanup';
import { removeFirstScreen } from './gate-first-screen';
import { errorMessage } from '../errors/error-message';
import { requestLogin, requestSignup, type AuthResponse } from './auth-service';
import { sessionStore } from './current-session';
import { displayUser } from './display-user';
import { takeSessionRestore } from './early-restore';
import { currentLocalUserId, removeLegacyToken, removeLocalUser, writeLocalUser } from './local-user';
import { SessionAlert } from './session-alert';
import { signOutAllowed } from './sign-out-guards';
import type { SessionRecord, SessionUser } from './session-record';
import type { SessionStore } from './session-store';

export const RESTORE_FAILED = 'Não foi possível restaurar sua sessão. Entre novamente.';
export const DELETE_FAILED =
  'Você saiu do app, mas não foi possível apagar a sessão salva no aparelho. Tente sair novamente.';
export const SIGN_IN_CANCELLED = 'O login foi cancelado.';
/** The server accepted the sign-in, but the system's keyring did not keep the session: nothing to do with the password. */
export const SESSION_NOT_KEPT =
  'Não foi possível guardar sua sessão no chaveiro do sistema, por isso você não entrou. Desbloqueie o chaveiro se ele pedir e tente de novo.';
export const KEYRING_UNAVAILABLE =
  'O chaveiro do sistema não está disponível para guardar sua sessão, por isso você não entrou. Verifique se o chaveiro do sistema está instalado e ativo e tente de novo.';

/** The gate's words for the host's refusal to store the session. */
function vaultWriteFailure(failure: unknown): string {
  return errorMessage(failure) === 'Credential store unavailable' ? KEYRING_UNAVAILABLE : SESSION_NOT_KEPT;
}

export interface Auth {
  token: string | null;
  user: SessionUser | null;
  isAuthenticated: boolean;
  /** The last sign-in was a sign-up whose first-track invitation is still pending. */
  isNewSignup: boolean;
  login(email: string, password: string): Promise<AuthResponse>;
  signup(name: string, email: string, password: string): Promise<AuthResponse>;
  /**
   * Signs out once every sign-out guard agrees (a running hunt asks first); the vault deletion
   * finishes in the background. Never fails.
   */
  logout(): void;
  ackNewSignup(): void;
}

const AuthContext = createContext<Auth | null>(null);

export function useAuth(): Auth {
  const auth = useContext(AuthContext);
  if (!auth) throw new Error('useAuth must be inside AuthProvider');
  return auth;
}

/** Makes `user` the device's local user, clearing another user's local data first. */
function adoptLocalUser(user: SessionUser): void {
  if (currentLocalUserId() !== user.user_id) clearAccountData();
  writeLocalUser(user);
}

function recordFrom(response: AuthResponse): SessionRecord {
  return {
    token: response.token,
    user: { user_id: String(response.user_id), email: response.email, name: response.name },
  };
}

interface Signed {
  token: string | null;
  user: SessionUser | null;
}

const SIGNED_OUT: Signed = { token: null, user: null };

/** The session layer: restores the stored session, then offers sign-in state to the application. */
export function AuthProvider({ children, store = sessionStore }: { children: ReactNode; store?: SessionStore }) {
  const [ready, setReady] = useState(false);
  const [signed, setSigned] = useState<Signed>(SIGNED_OUT);
  const [isNewSignup, setNewSignup] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const storeRef = useRef(store);

  // The document's first screen covers the restoring notice; it goes as the application appears.
  useLayoutEffect(() => {
    if (ready) removeFirstScreen();
  }, [ready]);

  useEffect(() => {
    removeLegacyToken();
    takeSessionRestore(storeRef.current).then(
      (record) => {
        if (record) {
          adoptLocalUser(record.user);
        } else {
          clearAccountData();
          removeLocalUser();
        }
        setSigned(record ? { token: record.token, user: record.user } : SIGNED_OUT);
        setReady(true);
      },
      () => {
        setMessage(RESTORE_FAILED);
        setReady(true);
      },
    );
  }, []);

  // Ends the session at once: what an expired session or a broken stored one needs.
  const endSession = useCallback(() => {
    const deleting = storeRef.current.clear();
    removeLegacyToken();
    removeLocalUser();
    clearAccountData();
    // Cancels a pending focus-end alert; a refusal reaches the banner through invokeHost.
    invokeHost('schedule_focus', { deadline: null }).catch(() => {});
    setSigned(SIGNED_OUT);
    setNewSignup(false);
    deleting.then(
      () => setMessage(null),
      () => setMessage(DELETE_FAILED),
    );
  }, []);

  const logout = useCallback(() => {
    void signOutAllowed().then((allowed) => allowed && endSession());
  }, [endSession]);

  const establish = useCallback(async (response: AuthResponse, newSignup: boolean) => {
    const record = recordFrom(response);
    let saved: SessionRecord | null;
    try {
      saved = await storeRef.current.save(record);
    } catch (failure) {
      // The host's own text is already in the banner; the gate says in the person's words what failed.
      throw new Error(vaultWriteFailure(failure));
    }
    if (saved === null) throw new Error(SIGN_IN_CANCELLED);
    adoptLocalUser(saved.user);
    setMessage(null);
    setSigned({ token: saved.token, user: saved.user });
    setNewSignup(newSignup);
    return response;
  }, []);

  const login = useCallback(
    async (email: string, password: string) => establish(await requestLogin(email, password), false),
    [establish],
  );
  const signup = useCallback(
    async (name: string, email: string, password: string) => establish(await requestSignup(name, email, password), true),
    [establish],
  );
  const ackNewSignup = useCallback(() => setNewSignup(false), []);

  useEffect(() => {
    const onUnauthorized = (event: Event) => {
      if ((event as CustomEvent<{ status?: number } | undefined>).detail?.status === 401) endSession();
    };
    window.addEventListener('auth:unauthorized', onUnauthorized);
    return () => window.removeEventListener('auth:unauthorized', onUnauthorized);
  }, [endSession]);

  const auth = useMemo<Auth>(
    () => ({
      token: signed.token,
      user: displayUser(signed.user),
      isAuthenticated: signed.token !== null,
      isNewSignup,
      login,
      signup,
      logout,
      ackNewSignup,
    }),
    [signed, isNewSignup, login, signup, logout, ackNewSignup],
  );

  if (!ready) {
    return (
      <div className="session-restoring">
        <p role="status">Restaurando sua sessão...</p>
        <VersionFooter />
      </div>
    );
  }
  return (
    <AuthContext.Provider value={auth}>
      {message !== null && <SessionAlert message={message} onClear={endSession} />}
      {children}
    </AuthContext.Provider>
  );
}
