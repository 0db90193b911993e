export const INVALID_EXTERNAL_LINK = 'Link externo inválido.';

const LOOPBACK_HOSTS = new Set(['127.0.0.1', 'localhost', '[::1]']);

/**
 * The address the host's opener may open, or an Error with the user's text:
 * only https (or, when asked, http to this computer), and never with credentials embedded in it.
 */
export function validateExternalUrl(address: string, options: { loopbackHttp?: boolean } = {}): string | Error {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return new Error(INVALID_EXTERNAL_LINK);
  }
  const loopback = options.loopbackHttp === true && url.protocol === 'http:' && LOOPBACK_HOSTS.has(url.hostname);
  if ((url.protocol !== 'https:' && !loopback) || url.username !== '' || url.password !== '') {
    return new Error(INVALID_EXTERNAL_LINK);
  }
  return url.href;
}

/** The https address a click on `target` should hand to the host, or null to let the web view handle it. */
export function externalLinkTarget(target: EventTarget | null, documentOrigin: string): string | null {
  if (!(target instanceof Element)) return null;
  const anchor = target.closest('a[href]');
  if (!(anchor instanceof HTMLAnchorElement) || anchor.hasAttribute('download')) return null;
  let url: URL;
  try {
    url = new URL(anchor.href);
  } catch {
    return null;
  }
  if (url.protocol !== 'https:' || url.origin === documentOrigin) return null;
  return anchor.href;
}
