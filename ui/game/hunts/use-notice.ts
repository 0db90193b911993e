import { useCallback, useEffect, useState } from 'react';

export const NOTICE_MS = 6000;

/** One short message at a time; it vanishes six seconds after it was last set. */
export function useNotice() {
  const [notice, setNotice] = useState<{ text: string; serial: number } | null>(null);
  const show = useCallback((text: string) => setNotice((old) => ({ text, serial: (old?.serial ?? 0) + 1 })), []);
  const dismiss = useCallback(() => setNotice(null), []);
  useEffect(() => {
    if (!notice) return;
    const timer = setTimeout(() => setNotice(null), NOTICE_MS);
    return () => clearTimeout(timer);
  }, [notice]);
  return { notice: notice?.text ?? null, show, dismiss };
}
