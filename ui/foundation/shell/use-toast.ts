import { useCallback, useEffect, useRef, useState } from 'react';

export const TOAST_MS = 4200;

/** One toast at a time; a new one replaces the old and restarts the clock. */
export function useToast(durationMs: number = TOAST_MS): [string | null, (text: string) => void] {
  const [toast, setToast] = useState<{ text: string; id: number } | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const show = useCallback((text: string) => {
    if (timer.current) clearTimeout(timer.current);
    setToast((previous) => ({ text, id: (previous?.id ?? 0) + 1 }));
    timer.current = setTimeout(() => setToast(null), durationMs);
  }, [durationMs]);

  useEffect(() => () => {
    if (timer.current) clearTimeout(timer.current);
  }, []);

  return [toast?.text ?? null, show];
}
