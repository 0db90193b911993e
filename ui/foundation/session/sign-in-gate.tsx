import { useEffect, useId, useRef, useState, type FormEvent } from 'react';
import { errorMessage } from '../errors/error-message';
import { fetchAuthConfig, LOGIN_FAILED } from './auth-service';
import { useAuth } from './auth-context';
import {
  GATE_CONNECTION_CHECK, GATE_EMAIL_HINT, GATE_EMAIL_LABEL, GATE_FOOTER, GATE_LEDE, GATE_PASSWORD_LABEL, GATE_SHOW_PASSWORD, GATE_TEXTS,
} from './gate-texts';

export type GatePhase = 'start' | 'enter' | 'fail';
type Mode = 'login' | 'signup';

export interface SignInGateProps {
  /** Tells the shell where the sign-in stands, for its entrance and exit choreography. */
  onPhase?: (phase: GatePhase, panel?: DOMRect) => void;
  /** The shell is taking the gate away: submitting is off. */
  leaving?: boolean;
}


/** What keeps the form from being sent, or null when it may go. */
function formProblem(signingUp: boolean, name: string, email: string, password: string): string | null {
  if (!email.trim() || !password) return 'Informe email e senha.';
  if (signingUp && !name.trim()) return 'Informe seu nome.';
  return null;
}

/** The sign-in form the navigation shell shows over the tesseract when nobody is signed in. */
export function SignInGate({ onPhase, leaving = false }: SignInGateProps) {
  const { login, signup } = useAuth();
  const [signupOffered, setSignupOffered] = useState(false);
  const [mode, setMode] = useState<Mode>('login');
  const [name, setName] = useState('');
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [showPassword, setShowPassword] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<{ text: string; fixable: boolean } | null>(null);
  const busyRef = useRef(false);
  const panelRef = useRef<HTMLElement>(null);
  const nameRef = useRef<HTMLInputElement>(null);
  const emailRef = useRef<HTMLInputElement>(null);
  const switched = useRef(false);
  const ids = useId();
  const signingUp = signupOffered && mode === 'signup';

  useEffect(() => {
    const controller = new AbortController();
    fetchAuthConfig(controller.signal).then(
      (config) => setSignupOffered(config.signup_enabled === true),
      () => setSignupOffered(false),
    );
    return () => controller.abort();
  }, []);

  useEffect(() => {
    emailRef.current?.focus({ preventScroll: true });
  }, []);

  // A complaint about the form goes away as soon as the fields answer it.
  useEffect(() => {
    if (error?.fixable && formProblem(signingUp, name, email, password) === null) setError(null);
  }, [error, signingUp, name, email, password]);

  useEffect(() => {
    if (!switched.current) return;
    (mode === 'signup' ? nameRef : emailRef).current?.focus();
  }, [mode]);

  const chooseMode = (next: Mode) => {
    switched.current = true;
    setError(null);
    setMode(next);
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busyRef.current || leaving) return;
    const problem = formProblem(signingUp, name, email, password);
    setError(problem === null ? null : { text: problem, fixable: true });
    if (problem !== null) return;
    busyRef.current = true;
    setBusy(true);
    onPhase?.('start');
    try {
      if (signingUp) await signup(name.trim(), email.trim(), password);
      else await login(email.trim(), password);
      setPassword('');
      onPhase?.('enter', panelRef.current?.getBoundingClientRect());
    } catch (failure) {
      onPhase?.('fail');
      setError({ text: errorMessage(failure) || LOGIN_FAILED, fixable: false });
    } finally {
      busyRef.current = false;
      setBusy(false);
    }
  };

  const texts = GATE_TEXTS[signingUp ? 'signup' : 'login'];

  return (
    <section className="sign-in-gate card" ref={panelRef} aria-labelledby={`${ids}-heading`}>
      <p className="sign-in-gate__brand">orvel</p>
      {signupOffered && (
        <div role="tablist" aria-label="Entrar ou criar conta" className="sign-in-gate__tabs">
          {(['login', 'signup'] as const).map((option) => (
            <button
              key={option}
              type="button"
              role="tab"
              aria-selected={mode === option}
              onClick={() => chooseMode(option)}
            >
              {option === 'login' ? 'Entrar' : 'Criar conta'}
            </button>
          ))}
        </div>
      )}
      <p className="kicker">{texts.eyebrow}</p>
      <h1 id={`${ids}-heading`}>{texts.heading}</h1>
      <p className="sign-in-gate__lede">{GATE_LEDE}</p>
      <form onSubmit={submit} noValidate>
        {signingUp && (
          <div className="field">
            <label htmlFor={`${ids}-name`}>Nome</label>
            <input
              id={`${ids}-name`}
              ref={nameRef}
              value={name}
              onChange={(event) => setName(event.target.value)}
              placeholder="Como quer ser chamado"
              autoComplete="name"
            />
          </div>
        )}
        <div className="field">
          <label htmlFor={`${ids}-email`}>{GATE_EMAIL_LABEL}</label>
          <input
            id={`${ids}-email`}
            ref={emailRef}
            type="email"
            value={email}
            onChange={(event) => setEmail(event.target.value)}
            placeholder={GATE_EMAIL_HINT}
            autoCapitalize="none"
            spellCheck={false}
            autoComplete="email"
          />
        </div>
        <div className="field">
          <label htmlFor={`${ids}-password`}>{GATE_PASSWORD_LABEL}</label>
          <div className="field__with-action">
            <input
              id={`${ids}-password`}
              type={showPassword ? 'text' : 'password'}
              value={password}
              onChange={(event) => setPassword(event.target.value)}
              autoComplete={signingUp ? 'new-password' : 'current-password'}
            />
            <button type="button" className="button-text" onClick={() => setShowPassword((shown) => !shown)}>
              {showPassword ? 'Esconder senha' : GATE_SHOW_PASSWORD}
            </button>
          </div>
        </div>
        {error !== null && (
          <p className="sign-in-gate__error" role="alert">
            {error.text}
          </p>
        )}
        <button type="submit" className="button-primary" disabled={busy || leaving}>
          {busy ? 'Abrindo…' : texts.submit}
        </button>
      </form>
      <p className="sign-in-gate__footer">
        {GATE_FOOTER}<a href="#/native-check">{GATE_CONNECTION_CHECK}</a>
      </p>
    </section>
  );
}
