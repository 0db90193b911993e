import { createRoot, type Root } from 'react-dom/client';
import interFacesUrl from '../styles/inter-faces.css?url';
import { showBootFailure } from '../errors/boot-failure';
import { installHostHooks } from '../host/host-hooks';
import { restoreSessionEarly } from '../session/early-restore';
import { applyAccent, readAccent } from '../theme/accent';
import { applyStoredTheme } from '../theme/theme-catalogue';
import { AppRoot } from './app-root';
import { loadStylesheet } from './load-stylesheet';
import { isFocusWindow } from './window-kind';

/**
 * Starts the interface in `root`. The focus window shows only the hunt strip: no host hooks,
 * no session, no tesseract. Any failure replaces everything with the start-up failure line.
 * Returns the rendered React root, or null when the boot failed.
 */
export async function boot(root: HTMLElement, loadFonts = () => loadStylesheet(interFacesUrl)): Promise<Root | null> {
  try {
    applyStoredTheme();
    const focusWindow = isFocusWindow();
    if (!focusWindow) restoreSessionEarly();
    await loadFonts();
    if (focusWindow) {
      const { default: FocusStripRoot } = await import('../../game/focus-strip/focus-strip-root');
      const strip = createRoot(root);
      strip.render(<FocusStripRoot />);
      return strip;
    }
    applyAccent(readAccent());
    installHostHooks();
    const app = createRoot(root);
    app.render(<AppRoot />);
    return app;
  } catch (error) {
    showBootFailure(root, error);
    return null;
  }
}
