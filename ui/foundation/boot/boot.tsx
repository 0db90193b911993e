import type { ComponentType } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import interFacesUrl from '../styles/inter-faces.css?url';
import { showBootFailure } from '../errors/boot-failure';
import { installHostHooks } from '../host/host-hooks';
import { restoreSessionEarly } from '../session/early-restore';
import { removeFirstScreen } from '../session/gate-first-screen';
import { applyAccent, readAccent } from '../theme/accent';
import { applyStoredTheme } from '../theme/theme-catalogue';
import { armChunkReload } from '../lazy/lazy-page';
import { AppRoot } from './app-root';
import { loadStylesheet } from './load-stylesheet';
import type { Composition } from '../shell/composition';
import { isFocusWindow } from './window-kind';
import { preloadPlacePage } from '../shell/preload-place-page';
import { preloadSceneEngine } from '../shell/scene-port';

/** What the application brings to the boot: the shell's contents and the focus window's screen. */
export interface ApplicationParts {
  composition: Composition;
  focusWindow: () => Promise<{ default: ComponentType }>;
}

/**
 * Starts the interface in `root`. The focus window shows only its own screen (the hunt strip): no host hooks,
 * no session, no tesseract. Any failure replaces everything with the start-up failure line.
 * Returns the rendered React root, or null when the boot failed.
 */
export async function boot(
  root: HTMLElement,
  application: ApplicationParts,
  loadFonts = () => loadStylesheet(interFacesUrl),
): Promise<Root | null> {
  try {
    applyStoredTheme();
    const focusWindow = isFocusWindow();
    if (!focusWindow) {
      // A returning person goes straight to the place the address names: its page's script and the
      // scene's engine, which shows it, are fetched as soon as the vault answers, while the rest of
      // the start goes on.
      void restoreSessionEarly().then((record) => {
        if (!record) return;
        preloadSceneEngine();
        preloadPlacePage(application.composition);
      }, () => undefined);
    }
    await loadFonts();
    if (focusWindow) {
      const { default: FocusWindow } = await application.focusWindow();
      const strip = createRoot(root);
      strip.render(<FocusWindow />);
      return strip;
    }
    applyAccent(readAccent());
    installHostHooks();
    const app = createRoot(root);
    // Each start of the application re-arms the one reload a failed page script may spend.
    armChunkReload();
    app.render(<AppRoot composition={application.composition} />);
    return app;
  } catch (error) {
    showBootFailure(root, error);
    removeFirstScreen();
    return null;
  }
}
