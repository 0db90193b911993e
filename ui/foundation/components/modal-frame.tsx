import { useRef, type KeyboardEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { useModalFocus } from './modal-focus';
import './components.css';

interface ModalFrameProps {
  label: string;
  /** Asked to close: Escape, or a press outside the panel. */
  onDismiss: (how: 'escape' | 'outside') => void;
  className?: string;
  children: ReactNode;
}

/**
 * A labelled modal panel. It joins the stack of open modals, so the page behind is inert, Tab stays
 * inside, and a dialog opened over it (an alert) gives the focus back to it when it closes.
 */
export function ModalFrame({ label, onDismiss, className = '', children }: ModalFrameProps) {
  const panel = useRef<HTMLDivElement>(null);
  useModalFocus(panel);

  function onKeyDown(event: KeyboardEvent<HTMLDivElement>) {
    if (event.key === 'Escape' && !event.defaultPrevented) {
      // Keep the shell from treating this Escape as "go back".
      event.stopPropagation();
      onDismiss('escape');
    }
  }

  // Drawn on the document's body: a page's layer may be a stacking context below the HUD.
  return createPortal(
    <div className="ov-modal-backdrop" onMouseDown={(event) => event.target === event.currentTarget && onDismiss('outside')}>
      <div ref={panel} tabIndex={-1} role="dialog" aria-modal="true" aria-label={label} className={`ov-modal ${className}`} onKeyDown={onKeyDown}>
        {children}
      </div>
    </div>,
    document.body,
  );
}
