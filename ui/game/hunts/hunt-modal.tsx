import { useRef, type ReactNode } from 'react';
import { useModalFocus } from '../../foundation/components/modal-focus';

interface HuntModalProps {
  label: string;
  /** While locked, Escape and clicks outside do nothing (a request is running). */
  locked: boolean;
  onClose: () => void;
  className?: string;
  children: ReactNode;
}

/**
 * The frame shared by the picker and the panel: a labelled modal that closes on Escape or outside clicks,
 * keeps the focus inside while open (the page behind is inert) and gives it back when it closes.
 */
export function HuntModal({ label, locked, onClose, className = '', children }: HuntModalProps) {
  const panel = useRef<HTMLDivElement>(null);
  useModalFocus(panel);
  return (
    <div className="ov-modal-backdrop" onMouseDown={(event) => event.target === event.currentTarget && !locked && onClose()}>
      <div
        ref={panel}
        tabIndex={-1}
        role="dialog"
        aria-modal="true"
        aria-label={label}
        className={`ov-modal hunt-modal ${className}`}
        onKeyDown={(event) => {
          if (event.key !== 'Escape') return;
          // Keep the shell from treating this Escape as "go back".
          event.stopPropagation();
          if (!locked) onClose();
        }}
      >
        {children}
      </div>
    </div>
  );
}
