import { useEffect, useState } from 'react';
import { api } from '../../foundation/api/client';
import { errorMessage } from '../../foundation/errors/error-message';
import { useAuth } from '../../foundation/session/auth-context';
import { DEFAULT_EXPIRY_DAYS, EXPIRY_CHOICES, originOf } from './integration-rules';
import { PermissionGrid } from './permission-grid';
import { sendWindowBack } from './send-window-back';

type OAuthRequest = { client_name: string; redirect_uri: string; scopes: string[] };

interface ConsentScreenProps {
  requestId: string;
  onBack(): void;
}

/** An outside agent asks for access: the person chooses what it may do, and for how long. */
export function ConsentScreen({ requestId, onBack }: ConsentScreenProps) {
  const { user } = useAuth();
  const [request, setRequest] = useState<OAuthRequest | null>(null);
  const [scopes, setScopes] = useState<string[]>([]);
  const [expiry, setExpiry] = useState(DEFAULT_EXPIRY_DAYS);
  const [deciding, setDeciding] = useState(false);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    let current = true;
    setRequest(null);
    setError(null);
    api.getMcpOAuthRequest<OAuthRequest>(requestId).then(
      (answer) => {
        if (!current) return;
        setRequest(answer);
        setScopes(answer.scopes.filter((scope) => scope.endsWith(':read')).sort());
      },
      (problem) => current && setError(errorMessage(problem)),
    );
    return () => {
      current = false;
    };
  }, [requestId]);

  const decide = async (approve: boolean) => {
    if (deciding) return;
    setDeciding(true);
    setError(null);
    try {
      const answer = await api.decideMcpOAuthRequest<{ redirect_url: string }>(requestId, { approve, scopes, expires_in_days: expiry });
      const failure = await sendWindowBack(answer.redirect_url);
      if (failure) setError(failure);
      else onBack();
    } catch (problem) {
      setError(errorMessage(problem));
    } finally {
      setDeciding(false);
    }
  };

  return (
    <section className="integrations-page ov-controls" data-tesseract-panel aria-label="Autorizar agente externo">
      <h2>Autorizar agente externo</h2>
      <p>Conta: {user?.email || user?.name || 'sua conta orvel'}</p>
      {error && (
        <p className="integrations-error" role="alert">
          {error}
        </p>
      )}
      {!request && !error && <p role="status">Carregando pedido…</p>}
      {request && (
        <div className="integrations-section">
          <p>
            <strong>{request.client_name}</strong> quer acessar seus dados no orvel.
          </p>
          <p className="integrations-muted">
            O agente informa esse nome. Após sua decisão, você voltará para: {originOf(request.redirect_uri)}
          </p>
          <PermissionGrid name="Consentimento" scopes={scopes} onChange={setScopes} offered={request.scopes} disabled={deciding} />
          <p className="integrations-muted">
            Autorize apenas as ações desejadas. Remover trilhas e tarefas arquiva; remover flashcards suspende. Você poderá editar as
            permissões ou revogar o acesso em Integrações.
          </p>
          <label className="integrations-field">
            Validade do acesso
            <select value={expiry} disabled={deciding} onChange={(event) => setExpiry(Number(event.target.value))}>
              {EXPIRY_CHOICES.map((choice) => (
                <option key={choice.label} value={choice.days ?? ''}>
                  {choice.label}
                </option>
              ))}
            </select>
          </label>
          <div className="integrations-actions">
            <button type="button" className="ov-button ov-button--primary" disabled={deciding || scopes.length === 0} onClick={() => void decide(true)}>
              Autorizar acesso
            </button>
            <button type="button" className="ov-button" disabled={deciding} onClick={() => void decide(false)}>
              Recusar
            </button>
          </div>
        </div>
      )}
      <a
        href="#/integrations"
        onClick={(event) => {
          event.preventDefault();
          onBack();
        }}
      >
        Voltar para Integrações
      </a>
    </section>
  );
}
