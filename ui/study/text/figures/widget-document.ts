const MAX_WIDGET_HTML = 30_000;

export const WIDGET_DOCUMENT_POLICY =
  "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:; font-src data:";
export const WIDGET_FRAME_POLICY = "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:";

/**
 * The nonce of the page's own scripts. A srcdoc frame inherits the page's
 * policy, under which only scripts carrying this nonce may run.
 */
export function pageScriptNonce(doc: Document = document): string {
  for (const script of Array.from(doc.scripts)) {
    const nonce = script.nonce || script.getAttribute('nonce');
    if (nonce) return nonce;
  }
  return '';
}

/** The part of a widget's HTML that is shown, or null when it holds no markup at all. */
export function widgetSource(html: string): string | null {
  const source = html.slice(0, MAX_WIDGET_HTML);
  return source.includes('<') ? source : null;
}

/** The widget's HTML as a frame document whose own policy lets it reach nothing outside itself. */
export function buildWidgetDocument(source: string, nonce: string): string {
  const doc = new DOMParser().parseFromString(source, 'text/html');
  if (nonce) {
    for (const script of Array.from(doc.querySelectorAll('script'))) script.setAttribute('nonce', nonce);
  }
  const policy = doc.createElement('meta');
  policy.setAttribute('http-equiv', 'Content-Security-Policy');
  policy.setAttribute('content', WIDGET_DOCUMENT_POLICY);
  doc.head.prepend(policy);
  return `<!doctype html>${doc.documentElement.outerHTML}`;
}

export function widgetFrameHeight(altura: number): number {
  return Math.min(640, Math.max(200, altura || 380));
}
