import { externalLinkTarget, validateExternalUrl } from './external-link';
import { invokeHost, listenHost, reportNativeError } from './host';

/** Hands an https address (or, when asked, a loopback http one) to the host, which opens it in the default browser. */
export async function openExternal(address: string, options: { loopbackHttp?: boolean } = {}): Promise<void> {
  const url = validateExternalUrl(address, options);
  if (url instanceof Error) {
    reportNativeError(url);
    return;
  }
  await invokeHost('open_url', { url }).catch(() => {
    // Already reported to the banner by invokeHost.
  });
}

function onDocumentClick(event: MouseEvent): void {
  const address = externalLinkTarget(event.target, window.location.origin);
  if (address === null) return;
  event.preventDefault();
  void openExternal(address);
}

/**
 * Ties the main window to the host: regaining focus wakes the page (`native:resume`
 * first, so the event stream reconnects before `focus` listeners refresh), and links to
 * other https origins open in the default browser instead of replacing the app.
 * Returns the function that removes both hooks.
 */
export function installHostHooks(): () => void {
  const unlisten = listenHost<{ focused?: boolean }>('window:focus-changed', (payload) => {
    if (payload?.focused !== true) return;
    window.dispatchEvent(new Event('native:resume'));
    window.dispatchEvent(new Event('focus'));
  });
  document.addEventListener('click', onDocumentClick, true);
  return () => {
    unlisten();
    document.removeEventListener('click', onDocumentClick, true);
  };
}
