import { THEME_KEY, THEMES, DEFAULT_THEME } from './theme-catalogue';

/**
 * The inline script that applies the stored theme before the first paint, so a user who
 * chose another theme never sees the default flash. Generated from the catalogue so the
 * two never disagree; the build hashes this exact text for the host's script policy.
 */
export function themeBootstrapScript(): string {
  const ids = JSON.stringify(THEMES.map((theme) => theme.id));
  const light = JSON.stringify(THEMES.filter((theme) => theme.colorScheme === 'light').map((theme) => theme.id));
  return (
    `(function(){try{var t=localStorage.getItem(${JSON.stringify(THEME_KEY)});` +
    `if(${ids}.indexOf(t)<0)t=${JSON.stringify(DEFAULT_THEME)};` +
    `var r=document.documentElement;r.setAttribute("data-theme",t);` +
    `r.style.colorScheme=${light}.indexOf(t)<0?"dark":"light"}catch(e){}})();`
  );
}
