/**
 * The value of a pasted session cookie: trimmed, without a trailing ";"; when the cookie's own
 * name and "=" come with it, the value after them (up to ";" or white space); otherwise, when
 * the text holds "=", what follows the last "="; otherwise the whole text.
 */
export function cleanCookieValue(pasted: string, name: string): string {
  const text = pasted.trim().replace(/;$/, '');
  const escaped = name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const named = new RegExp(`${escaped}=([^;\\s]+)`).exec(text);
  if (named) return named[1];
  if (text.includes('=')) return text.slice(text.lastIndexOf('=') + 1).trim();
  return text;
}

/** The cookie text the service receives; the secure cookie only when given. */
export function sessionCookie(session: string, secure: string): string {
  return secure ? `d2lSessionVal=${session}; d2lSecureSessionVal=${secure}` : `d2lSessionVal=${session}`;
}
