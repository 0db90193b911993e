import { useEffect, useRef, type KeyboardEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import './components.css';

interface ModalFrameProps {
  label: string;
  /** Asked to close: Escape, or a press outside the panel. */
  onDismiss: (how: 'escape' | 'outside') => void;
  className?: string;
  children: ReactNode;
}

const FOCUSABLE = 'button:not([disabled]), input:not([disabled]), textarea:not([disabled]), select:not([disabled]), a[href], [tabindex]:not([tabindex="-1"])';

/** A labelled modal panel that keeps the focus inside and gives it back to where it was when it closes. */
export function ModalFrame({ label, onDismiss, className = '', children }: ModalFrameProps) {
  const panel = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const previous = document.activeElement as HTMLElement | null;
    panel.current?.focus();
    return () => previous?.focus?.();
  }, []);

  function onKeyDown(event: KeyboardEvent<HTMLDivElement>) {
    if (event.key === 'Escape' && !event.defaultPrevented) {
      // Keep the shell from treating this Escape as "go back".
      event.stopPropagation();
      onDismiss('escape');
    } else if (event.key === 'Tab' && panel.current) {
      const focusable = [...panel.current.querySelectorAll<HTMLElement>(FOCUSABLE)];
      if (focusable.length === 0) return;
      const [first, last] = [focusable[0], focusable[focusable.length - 1]];
      if (event.shiftKey && (document.activeElement === first || document.activeElement === panel.current)) {
        event.preventDefault();
        last.focus();
      } else if (!event.shiftKey && document.activeElement === last) {
        event.preventDefault();
        first.focus();
      }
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
