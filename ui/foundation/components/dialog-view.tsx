import { useId, useRef, type KeyboardEvent } from 'react';
import { useModalFocus } from './modal-focus';
import './components.css';

export type DialogKind = 'alert' | 'confirm';

export interface DialogOptions {
  title?: string;
  confirmLabel?: string;
  cancelLabel?: string;
  destructive?: boolean;
}

/** How a dialog ended: its confirm button, its cancel button, or dismissed (Escape, ×, a click outside). */
export type DialogChoice = 'confirm' | 'cancel' | 'dismiss';

interface DialogViewProps {
  kind: DialogKind;
  message: string;
  options: DialogOptions;
  onSettle: (choice: DialogChoice) => void;
}

export function DialogView({ kind, message, options, onSettle }: DialogViewProps) {
  const titleId = useId();
  const messageId = useId();
  const panel = useRef<HTMLDivElement>(null);
  const initial = useRef<HTMLButtonElement>(null);
  const isAlert = kind === 'alert';
  const title = options.title ?? (isAlert ? 'Erro' : 'Confirmar');
  const confirmLabel = options.confirmLabel ?? (isAlert ? 'OK' : 'Confirmar');
  const cancelLabel = options.cancelLabel ?? 'Cancelar';
  const tone = isAlert || options.destructive ? 'bad' : 'warning';
  // Dismissing an alert acknowledges it; dismissing a confirm must never confirm.
  const dismiss = () => onSettle(isAlert ? 'confirm' : 'dismiss');

  useModalFocus(panel, initial);

  function onKeyDown(event: KeyboardEvent<HTMLDivElement>) {
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      onSettle(isAlert ? 'cancel' : 'dismiss');
    } else if (event.key === 'Enter' && isAlert) {
      event.preventDefault();
      event.stopPropagation();
      onSettle('confirm');
    }
  }

  return (
    <div className="ov-dialog-backdrop" onMouseDown={(e) => e.target === e.currentTarget && dismiss()}>
      <div
        ref={panel}
        className="ov-dialog"
        role={isAlert ? 'alertdialog' : 'dialog'}
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={messageId}
        onKeyDown={onKeyDown}
      >
        <div className="ov-dialog__header">
          <span className={`ov-dialog__icon ov-tone-${tone}`} aria-hidden="true">
            {isAlert ? '!' : '?'}
          </span>
          <h2 id={titleId} className="ov-dialog__title">
            {title}
          </h2>
          <button type="button" className="ov-dialog__close" aria-label="Fechar" onClick={dismiss}>
            ×
          </button>
        </div>
        <p id={messageId} className="ov-dialog__message">
          {message}
        </p>
        <footer className="ov-dialog__actions">
          {!isAlert && (
            <button ref={initial} type="button" className="ov-button" onClick={() => onSettle('cancel')}>
              {cancelLabel}
            </button>
          )}
          <button
            ref={isAlert ? initial : undefined}
            type="button"
            className={options.destructive && !isAlert ? 'ov-button ov-button--danger' : 'ov-button ov-button--primary'}
            onClick={() => onSettle('confirm')}
          >
            {confirmLabel}
          </button>
        </footer>
      </div>
    </div>
  );
}

export { keepFocusInside } from './focus-trap';
