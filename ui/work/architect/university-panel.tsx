import { useCallback, useEffect, useRef, useState, type FormEvent } from 'react';
import { api } from '../../foundation/api/client';
import { errorMessage } from '../../foundation/errors/error-message';
import { cleanCookieValue, sessionCookie } from './cookie-value';

interface Status {
  valid: boolean;
  user: string | null;
}

/**
 * The connection to the university's learning environment. Its cookies are credentials: typed
 * into password fields, kept only in this form's memory until sent, and never logged.
 */
export function UniversityPanel() {
  const [status, setStatus] = useState<Status | null>(null);
  const [formOpen, setFormOpen] = useState(false);
  const [session, setSession] = useState('');
  const [secure, setSecure] = useState('');
  const [busy, setBusy] = useState(false);
  const [note, setNote] = useState('');
  const live = useRef(true);
  useEffect(() => () => void (live.current = false), []);

  const refresh = useCallback(() => {
    api.brightspaceStatus<{ valid?: unknown; user?: unknown }>().then(
      (answer) => live.current && setStatus({ valid: answer?.valid === true, user: typeof answer?.user === 'string' ? answer.user : null }),
      () => live.current && setStatus({ valid: false, user: null }),
    );
  }, []);
  useEffect(refresh, [refresh]);

  const closeForm = () => {
    setSession('');
    setSecure('');
    setFormOpen(false);
  };

  const connect = async (event?: FormEvent) => {
    event?.preventDefault();
    const first = cleanCookieValue(session, 'd2lSessionVal');
    if (!first || busy) return;
    setBusy(true);
    try {
      const answer = await api.brightspaceConnect<{ user?: unknown; unique_name?: unknown }>(
        sessionCookie(first, cleanCookieValue(secure, 'd2lSecureSessionVal')),
      );
      if (!live.current) return;
      setNote(`Conectado como ${String(answer?.user ?? answer?.unique_name ?? '')}.`);
      closeForm();
      refresh();
    } catch (error) {
      if (live.current) setNote(`Erro: ${errorMessage(error)}`);
    } finally {
      if (live.current) setBusy(false);
    }
  };

  const disconnect = async () => {
    try {
      await api.brightspaceDisconnect();
      if (!live.current) return;
      setNote('Sessão descartada.');
      refresh();
    } catch (error) {
      if (live.current) setNote(`Erro: ${errorMessage(error)}`);
    }
  };

  return (
    <section className="architect-ava" aria-labelledby="architect-ava-title">
      <h3 id="architect-ava-title" className="architect-ava__title">
        {status && <span className={`architect-dot architect-dot--${status.valid ? 'ok' : 'bad'}`} aria-hidden="true" />}
        AVA da faculdade
        {status && <span className="architect-sr">{status.valid ? ' (sessão válida)' : ' (sem sessão válida)'}</span>}
      </h3>
      {status?.valid && !formOpen && <p className="architect-ava__line">sessão ativa: {status.user}</p>}
      {formOpen ? (
        <form className="architect-ava__form" onSubmit={(event) => void connect(event)}>
          <label>
            d2lSessionVal
            <input type="password" autoComplete="off" placeholder="cole o valor" value={session} onChange={(event) => setSession(event.target.value)} />
          </label>
          <label>
            d2lSecureSessionVal
            <input type="password" autoComplete="off" placeholder="cole o valor" value={secure} onChange={(event) => setSecure(event.target.value)} />
          </label>
          <div className="architect-ava__actions">
            <button type="submit" className="ov-button ov-button--primary" disabled={busy || session.trim() === ''}>
              {busy ? 'validando…' : 'Conectar'}
            </button>
            <button type="button" className="ov-button" onClick={closeForm}>
              Cancelar
            </button>
          </div>
        </form>
      ) : (
        <button type="button" className="ov-button" onClick={() => setFormOpen(true)}>
          {status?.valid ? 'Renovar sessão' : 'Conectar sessão'}
        </button>
      )}
      {status?.valid && (
        <button type="button" className="architect-link" onClick={() => void disconnect()}>
          descartar sessão
        </button>
      )}
      {note && (
        <p className="architect-ava__line" role="status">
          {note}
        </p>
      )}
      <details className="architect-ava__help">
        <summary>como pegar?</summary>
        <p>
          Com o AVA aberto: <b>F12 → Application → Cookies</b>. Copie o <b>valor</b> de cada cookie no campo correspondente (se vier com
          o nome junto, tudo bem: a UI limpa).
        </p>
        <p>
          A sessão dura <b>minutos</b>: cole e faça o pedido em seguida. É credencial da universidade: descarte ao terminar.
        </p>
      </details>
    </section>
  );
}
