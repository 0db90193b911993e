import { useLayoutEffect, useRef } from 'react';

/**
 * A different account than the last one signed in on this window starts at the Núcleo: the address
 * still names the other account's last place. The same account signing in again keeps its place.
 */
export function useAccountStart(userId: string | null, goHome: () => void): void {
  const last = useRef<string | null>(null);
  useLayoutEffect(() => {
    if (userId === null) return;
    if (last.current !== null && last.current !== userId) goHome();
    last.current = userId;
  }, [userId, goHome]);
}
