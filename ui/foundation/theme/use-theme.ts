import { useSyncExternalStore } from 'react';
import { setTheme, themeById, type ThemeId } from './theme-catalogue';

function subscribe(onChange: () => void): () => void {
  const observer = new MutationObserver(onChange);
  observer.observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
  return () => observer.disconnect();
}

function snapshot(): ThemeId {
  return themeById(document.documentElement.getAttribute('data-theme')).id;
}

/** The applied theme, following the root attribute so every picker stays in step. */
export function useTheme(): [ThemeId, (id: ThemeId) => void] {
  const theme = useSyncExternalStore(subscribe, snapshot, snapshot);
  return [theme, setTheme];
}
