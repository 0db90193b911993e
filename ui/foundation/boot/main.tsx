import { createRoot } from 'react-dom/client';
import interFacesUrl from '../styles/inter-faces.css?url';
import '../styles/main.css';
import { showBootFailure } from '../errors/boot-failure';
import { installHostHooks } from '../host/host-hooks';
import { applyAccent, readAccent } from '../theme/accent';
import { applyStoredTheme } from '../theme/theme-catalogue';
import { AppRoot } from './app-root';
import { loadStylesheet } from './load-stylesheet';
import { isFocusWindow } from './window-kind';

async function boot(root: HTMLElement): Promise<void> {
  applyStoredTheme();
  await loadStylesheet(interFacesUrl);
  if (isFocusWindow()) {
    // The focus window shows only the hunt strip: no hooks, no session, no tesseract.
    const { default: FocusStripRoot } = await import('../../game/focus-strip/focus-strip-root');
    createRoot(root).render(<FocusStripRoot />);
    return;
  }
  applyAccent(readAccent());
  installHostHooks();
  createRoot(root).render(<AppRoot />);
}

const root = document.getElementById('root');
if (root) boot(root).catch((error: unknown) => showBootFailure(root, error));
