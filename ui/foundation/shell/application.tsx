import { SignInGate } from '../session/sign-in-gate';
import { useAuth } from '../session/auth-context';

/** A first application: the sign-in gate, or a plain signed-in screen until the navigation shell lands. */
export default function Application() {
  const { isAuthenticated, user, logout } = useAuth();
  if (!isAuthenticated) {
    return (
      <main className="application-gate">
        <SignInGate />
      </main>
    );
  }
  return (
    <main className="application-placeholder">
      <p>Você está no tesseract{user?.name ? `, ${user.name}` : ''}.</p>
      <button type="button" className="button-text" onClick={logout}>
        Sair do tesseract
      </button>
    </main>
  );
}
