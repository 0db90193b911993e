import { useEffect, useState } from 'react';

/** True while the window is narrower than `width` px. */
export function useNarrowWindow(width: number): boolean {
  const query = `(max-width: ${width - 0.02}px)`;
  const [narrow, setNarrow] = useState(() => window.matchMedia?.(query).matches ?? window.innerWidth < width);
  useEffect(() => {
    const list = window.matchMedia?.(query);
    if (!list) return;
    const update = () => setNarrow(list.matches);
    update();
    list.addEventListener('change', update);
    return () => list.removeEventListener('change', update);
  }, [query]);
  return narrow;
}
