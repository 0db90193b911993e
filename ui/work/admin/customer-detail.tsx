import { ArrowLeft } from 'lucide-react';
import type { DialogAction } from './action-dialog';
import { dateTimeText, MODULES, operationKind, operationStatus, type Modules } from './admin-rules';

export type CustomerDetailData = {
  user: { id: string; name: string; email: string; status: string };
  modules: Modules;
  tracks: { id: string; title: string; level: number; status: string }[];
  operations: { id: string; kind: string; status: string; created_at: string; error?: { message?: string } | null }[];
};

interface CustomerDetailProps {
  customer: CustomerDetailData;
  modules: Modules;
  canWrite: boolean;
  canSupport: boolean;
  busy: boolean;
  onBack(): void;
  onAction(action: DialogAction): void;
}

export function CustomerDetail({ customer, modules, canWrite, canSupport, busy, onBack, onAction }: CustomerDetailProps) {
  const { user } = customer;
  const active = user.status === 'active';
  return (
    <article className="admin-detail" aria-label={user.name || user.email}>
      <button type="button" className="ov-button" onClick={onBack}>
        <ArrowLeft size={14} aria-hidden="true" /> Voltar
      </button>
      <h3>{user.name}</h3>
      <p>{user.email}</p>
      <p className="admin-muted">{user.id}</p>
      <dl className="admin-facts">
        <dt>Conta</dt>
        <dd>{active ? 'Ativa' : 'Suspensa'}</dd>
        <dt>Trilhas</dt>
        <dd>{customer.tracks.length}</dd>
      </dl>
      <fieldset className="admin-modules">
        <legend>Módulos do cliente</legend>
        {MODULES.map((module) => {
          const on = modules[module.key] !== false;
          return (
            <label key={module.key} className="admin-switch">
              <input
                type="checkbox"
                role="switch"
                checked={on}
                disabled={busy || !canWrite}
                onChange={() => onAction({ kind: 'module', module: module.key, label: module.label, enabled: !on })}
              />
              {module.label} ({module.key})
            </label>
          );
        })}
        <p className="admin-muted">Cada alteração exige um motivo e fica registrada na auditoria.</p>
      </fieldset>
      <div className="admin-row">
        {canWrite && (
          <>
            <button type="button" className="ov-button" disabled={busy} onClick={() => onAction({ kind: 'status' })}>
              {active ? 'Suspender' : 'Reativar'}
            </button>
            <button type="button" className="ov-button" disabled={busy} onClick={() => onAction({ kind: 'revoke' })}>
              Revogar sessões
            </button>
            <button type="button" className="ov-button" disabled={busy} onClick={() => onAction({ kind: 'export' })}>
              Exportar dados
            </button>
            <button type="button" className="ov-button ov-button--danger" disabled={busy} onClick={() => onAction({ kind: 'delete' })}>
              Remover conta
            </button>
          </>
        )}
        {canSupport && (
          <span title="Abra o console no navegador para iniciar suporte">
            <button type="button" className="ov-button" disabled>
              Acessar como cliente
            </button>
          </span>
        )}
      </div>
      <ul className="admin-plain">
        {customer.tracks.map((track) => (
          <li key={track.id}>
            {track.title} · nível {track.level} · {track.status}
          </li>
        ))}
      </ul>
      <details>
        <summary>Operações recentes</summary>
        <ul className="admin-plain">
          {customer.operations.map((operation) => (
            <li key={operation.id}>
              {operationKind(operation.kind)} · {operationStatus(operation.status)} {dateTimeText(operation.created_at)}{' '}
              <span className="admin-muted">{operation.id}</span>
              {operation.error?.message && <span className="admin-error"> {operation.error.message}</span>}
            </li>
          ))}
        </ul>
      </details>
    </article>
  );
}
