import { createRoot } from 'react-dom/client';
import interFacesUrl from '../styles/inter-faces.css?url';
import { showBootFailure } from '../errors/boot-failure';
import { installHostHooks } from '../host/host-hooks';
import { applyAccent, readAccent } from '../theme/accent';
import { applyStoredTheme } from '../theme/theme-catalogue';
import { AppRoot } from './app-root';
import { loadStylesheet } from './load-stylesheet';
import { isFocusWindow } from './window-kind';

/**
 * Starts the interface in `root`. The focus window shows only the hunt strip: no host hooks,
 * no session, no tesseract. Any failure replaces everything with the start-up failure line.
 */
export async function boot(root: HTMLElement, loadFonts = () => loadStylesheet(interFacesUrl)): Promise<void> {
  try {
    applyStoredTheme();
    await loadFonts();
    if (isFocusWindow()) {
      const { default: FocusStripRoot } = await import('../../game/focus-strip/focus-strip-root');
      createRoot(root).render(<FocusStripRoot />);
      return;
    }
    applyAccent(readAccent());
    installHostHooks();
    createRoot(root).render(<AppRoot />);
  } catch (error) {
    showBootFailure(root, error);
  }
}
