import { useLayoutEffect, useRef } from 'react';

/**
 * Calls `onEscape` for an Escape pressed anywhere in the document while mounted, unless a control
 * already handled it. A modal layer uses it so Escape still closes it when the focused control went away.
 */
export function useEscapeKey(onEscape: () => void): void {
  const latest = useRef(onEscape);
  latest.current = onEscape;
  // Attached as the layer is drawn: an Escape pressed the moment it shows still closes it.
  useLayoutEffect(() => {
    const listener = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      event.preventDefault();
      latest.current();
    };
    document.addEventListener('keydown', listener);
    return () => document.removeEventListener('keydown', listener);
  }, []);
}
