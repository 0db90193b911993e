import { useEffect, useId, useRef, useState, type FormEvent, type KeyboardEvent } from 'react';
import { createPortal } from 'react-dom';
import { X } from 'lucide-react';
import { keepFocusInside } from '../../foundation/components/focus-trap';
import { REASON_MAX, reasonReady } from './admin-rules';

export type DialogAction =
  | { kind: 'module'; module: string; label: string; enabled: boolean }
  | { kind: 'status' }
  | { kind: 'revoke' }
  | { kind: 'export' }
  | { kind: 'delete' };

const TITLES: Record<Exclude<DialogAction['kind'], 'module'>, string> = {
  status: 'Alterar status',
  revoke: 'Revogar sessões',
  export: 'Exportar dados',
  delete: 'Remover conta',
};

export const dialogTitle = (action: DialogAction) => (action.kind === 'module' ? `Alterar módulo ${action.label}` : TITLES[action.kind]);

interface ActionDialogProps {
  action: DialogAction;
  customer: { name: string; email: string };
  running: boolean;
  error: string | null;
  onConfirm(input: { reason: string; confirmationEmail: string }): void;
  onClose(): void;
}

/** Asks for the written reason of an action on a customer; removal also asks for the customer's e-mail. */
export function ActionDialog({ action, customer, running, error, onConfirm, onClose }: ActionDialogProps) {
  const [reason, setReason] = useState('');
  const [email, setEmail] = useState('');
  const panel = useRef<HTMLFormElement>(null);
  const firstField = useRef<HTMLTextAreaElement>(null);
  const titleId = useId();

  useEffect(() => {
    const previous = document.activeElement as HTMLElement | null;
    firstField.current?.focus();
    return () => previous?.focus?.();
  }, []);

  const emailMatches = email.trim().toLowerCase() === customer.email.trim().toLowerCase();
  const ready = !running && reasonReady(reason) && (action.kind !== 'delete' || emailMatches);

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (ready) onConfirm({ reason: reason.trim(), confirmationEmail: email.trim() });
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape') {
      event.stopPropagation();
      if (!running) onClose();
    } else if (event.key === 'Tab') {
      keepFocusInside(event, panel.current);
    }
  };

  return createPortal(
    <div className="ov-modal-backdrop">
      <form
        ref={panel}
        role="dialog"
        aria-modal="true"
        aria-label="Confirmar ação administrativa"
        aria-describedby={titleId}
        className="ov-modal admin-dialog ov-controls"
        onKeyDown={onKeyDown}
        onSubmit={submit}
      >
        <div className="admin-row admin-row--spread">
          <h3 id={titleId}>{dialogTitle(action)}</h3>
          <button type="button" className="ov-button" aria-label="Fechar" title="Fechar" disabled={running} onClick={onClose}>
            <X size={14} aria-hidden="true" />
          </button>
        </div>
        <p>{customer.name || customer.email}</p>
        {action.kind === 'module' && (
          <p>
            {action.enabled ? 'Ativar' : 'Desativar'} o módulo {action.module} somente para este cliente.
          </p>
        )}
        {error && (
          <p className="admin-error" role="alert">
            {error}
          </p>
        )}
        <label className="admin-field">
          Motivo
          <textarea ref={firstField} rows={3} required minLength={3} maxLength={REASON_MAX} value={reason} onChange={(event) => setReason(event.target.value)} />
        </label>
        {action.kind === 'delete' && (
          <>
            <p>A conta será suspensa e seus dados, memórias e materiais privados serão removidos. Esta ação não pode ser desfeita.</p>
            <label className="admin-field">
              Digite o e-mail do cliente
              <input type="email" required autoComplete="off" value={email} onChange={(event) => setEmail(event.target.value)} />
            </label>
          </>
        )}
        <div className="admin-row">
          <button type="submit" className={`ov-button ov-button--primary${action.kind === 'delete' ? ' ov-button--danger' : ''}`} disabled={!ready}>
            Confirmar
          </button>
        </div>
      </form>
    </div>,
    document.body,
  );
}
