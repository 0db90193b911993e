export const INVALID_EXTERNAL_LINK = 'Link externo inválido.';

/**
 * The address the host's opener may open, or an Error with the user's text:
 * only https, and never with credentials embedded in it.
 */
export function validateExternalUrl(address: string): string | Error {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return new Error(INVALID_EXTERNAL_LINK);
  }
  if (url.protocol !== 'https:' || url.username !== '' || url.password !== '') {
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
