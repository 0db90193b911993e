import { useEffect, useState } from 'react';
import { Copy, X } from 'lucide-react';
import { api } from '../../foundation/api/client';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { AccessCard } from './access-card';
import { ConsentScreen } from './consent-screen';
import { consentRequestId, manualConfiguration, type McpAccess } from './integration-rules';
import { NewAccessForm } from './new-access-form';
import { useIntegrations } from './use-integrations';
import './integrations.css';

/** Which screen the address asks for; followed while the page is shown. */
function useConsentRequest(): string | null {
  const [requestId, setRequestId] = useState(() => consentRequestId(window.location.hash));
  useEffect(() => {
    const follow = () => setRequestId(consentRequestId(window.location.hash));
    window.addEventListener('hashchange', follow);
    return () => window.removeEventListener('hashchange', follow);
  }, []);
  return requestId;
}

export default function IntegrationsPage() {
  const requestId = useConsentRequest();
  if (requestId !== null) return <ConsentScreen requestId={requestId} onBack={() => (window.location.hash = '#/integrations')} />;
  return <IntegrationsMain />;
}

function IntegrationsMain() {
  const state = useIntegrations();
  const { showConfirm, dialog } = useDialogs();
  const [shownKey, setShownKey] = useState<{ name: string; token: string } | null>(null);

  const create = async (input: { name: string; scopes: string[]; expires_in_days: number | null }) => {
    const created = await state.run(() => api.createMcpAccess<{ name: string; token: string }>(input));
    if (!created) return false;
    setShownKey({ name: created.name, token: created.token });
    return true;
  };

  const revoke = async (access: McpAccess) => {
    const confirmed = await showConfirm(`O agente "${access.name}" perderá o acesso aos seus dados imediatamente.`, {
      title: 'Revogar acesso?',
      confirmLabel: 'Revogar acesso',
      destructive: true,
    });
    if (confirmed) await state.run(() => api.revokeMcpAccess(access.id));
  };

  const configuration = manualConfiguration(state.endpoint, shownKey?.token ?? null);

  return (
    <section className="integrations-page ov-controls" data-tesseract-panel aria-label="Integrações">
      <h2>Agentes externos via MCP</h2>
      <p>
        Conecte um agente para ensinar, organizar trilhas e cuidar das suas tarefas. Crie um acesso por agente e escolha o que ele pode
        fazer. As permissões valem somente para os seus dados.
      </p>
      <p className="integrations-muted">
        Remover uma trilha ou tarefa arquiva seu conteúdo. Remover um flashcard o suspende. As lições já iniciadas preservam seu conteúdo e
        resultado.
      </p>
      {state.error && (
        <p className="integrations-error" role="alert">
          {state.error}
        </p>
      )}
      <p className="integrations-notice" role="status">
        {state.notice}
      </p>

      <NewAccessForm disabled={state.loading} busy={state.busy} onCreate={create} />

      {shownKey && (
        <div className="integrations-section integrations-key" role="region" aria-label={`Chave de ${shownKey.name}`}>
          <div className="integrations-card__head">
            <h3>Chave de {shownKey.name}</h3>
            <button type="button" className="ov-button" aria-label="Fechar chave" title="Fechar chave" onClick={() => setShownKey(null)}>
              <X size={14} aria-hidden="true" />
            </button>
          </div>
          <p>Guarde esta chave: ela é exibida uma única vez.</p>
          <input aria-label="Chave MCP" readOnly value={shownKey.token} onFocus={(event) => event.target.select()} />
          <button type="button" className="ov-button" onClick={() => void state.copy(shownKey.token)}>
            <Copy size={14} aria-hidden="true" /> Copiar chave
          </button>
        </div>
      )}

      <div className="integrations-section">
        <h3>Conectar no seu agente</h3>
        <p>
          Para conectar com OAuth, informe esta URL no seu agente. Ele abrirá o orvel para você entrar e autorizar as permissões. Você pode
          revogar o acesso aqui a qualquer momento.
        </p>
        <code className="integrations-code integrations-code--wrap">{state.endpoint}</code>
        <p>Se o cliente usa uma chave manual, copie a configuração abaixo.</p>
        {/* Focusable so the keyboard can scroll it sideways in a narrow window. */}
        <pre className="integrations-code" role="region" aria-label="Configuração manual" tabIndex={0}>
          {configuration}
        </pre>
        <button type="button" className="ov-button" onClick={() => void state.copy(configuration)}>
          <Copy size={14} aria-hidden="true" /> Copiar configuração
        </button>
      </div>

      <div className="integrations-section">
        <h3>Seus acessos</h3>
        {state.loading ? (
          <p role="status">Carregando acessos…</p>
        ) : state.accesses.length === 0 ? (
          <p className="integrations-muted">Nenhum agente conectado.</p>
        ) : (
          <ul className="integrations-list">
            {state.accesses.map((access) => (
              <AccessCard
                key={access.id}
                access={access}
                busy={state.busy}
                onSave={(name, scopes) => void state.run(() => api.updateMcpAccess(access.id, { name, scopes }))}
                onRevoke={() => void revoke(access)}
              />
            ))}
          </ul>
        )}
      </div>
      {dialog}
    </section>
  );
}
