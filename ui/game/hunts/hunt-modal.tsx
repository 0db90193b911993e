import { useEffect, useRef, type ReactNode } from 'react';

interface HuntModalProps {
  label: string;
  /** While locked, Escape and clicks outside do nothing (a request is running). */
  locked: boolean;
  onClose: () => void;
  className?: string;
  children: ReactNode;
}

/** The frame shared by the picker and the panel: a labelled modal that closes on Escape or outside clicks. */
export function HuntModal({ label, locked, onClose, className = '', children }: HuntModalProps) {
  const panel = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const previous = document.activeElement as HTMLElement | null;
    panel.current?.focus();
    return () => previous?.focus?.();
  }, []);
  return (
    <div className="hunt-backdrop" onMouseDown={(event) => event.target === event.currentTarget && !locked && onClose()}>
      <div
        ref={panel}
        tabIndex={-1}
        role="dialog"
        aria-modal="true"
        aria-label={label}
        className={`hunt-modal ${className}`}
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
