import { createHash } from 'node:crypto';

export const SCRIPT_NONCE_PLACEHOLDER = '__ORVEL_SCRIPT_NONCE__';
export const ICON_VERSION = 'orvel-tesseract-1';

export interface DocumentAssets {
  themeScript: string;
  coreScript: string;
  stylesheets: readonly string[];
  /** The font files the first screen is set in, fetched with the stylesheets rather than when its text is laid out. */
  fonts: readonly string[];
  /** Markup drawn before any script has loaded, and the inline script that may take it away at once. */
  firstScreen: { html: string; script: string };
}

const escapeAttribute = (value: string) => value.replace(/&/g, '&amp;').replace(/"/g, '&quot;');

/** Without frames (a window opened hidden) the application still starts after this long. */
const UNPAINTED_START_MS = 300;

/**
 * Adds the core script once the first screen has had its frame, and a timer in case no frame
 * comes: compiled before it, the application's scripts only delay its drawing.
 */
function coreLoader(coreScript: string): string {
  return (
    '(function(){var started=false;function start(){if(started)return;started=true;' +
    'var script=document.createElement("script");script.type="module";script.crossOrigin="";' +
    `script.src=${JSON.stringify(coreScript)};document.head.appendChild(script)}` +
    `requestAnimationFrame(function(){setTimeout(start)});setTimeout(start,${UNPAINTED_START_MS})})();`
  );
}

/**
 * The document the host serves into both windows. The theme script comes first so the stored
 * theme applies before the first paint; the first screen is in the document itself, and the
 * application's core script is added after it has been drawn (by a loader carrying the nonce
 * placeholder the host fills on every response). No script is preloaded, for the same reason;
 * the first screen's fonts are, since its text is drawn only once they are in.
 */
export function renderDocument(assets: DocumentAssets): string {
  for (const script of [assets.themeScript, assets.firstScreen.script]) {
    if (script.includes('</')) throw new Error('An inline script must not contain "</"');
  }
  return [
    '<!doctype html>',
    '<html lang="pt-BR">',
    '  <head>',
    '    <meta charset="UTF-8" />',
    '    <meta name="viewport" content="width=device-width, initial-scale=1.0, viewport-fit=cover" />',
    '    <meta name="theme-color" content="#161826" />',
    '    <title>orvel</title>',
    `    <link rel="icon" type="image/svg+xml" href="/favicon.svg?v=${ICON_VERSION}" />`,
    `    <link rel="apple-touch-icon" href="/icon-180.png?v=${ICON_VERSION}" />`,
    `    <script>${assets.themeScript}</script>`,
    ...assets.fonts.map(
      (href) => `    <link rel="preload" as="font" type="font/woff2" crossorigin href="${escapeAttribute(href)}" />`,
    ),
    ...assets.stylesheets.map((href) => `    <link rel="stylesheet" href="${escapeAttribute(href)}" />`),
    '  </head>',
    '  <body>',
    `    ${assets.firstScreen.html}`,
    `    <script>${assets.firstScreen.script}</script>`,
    '    <div id="root"></div>',
    `    <script nonce="${SCRIPT_NONCE_PLACEHOLDER}">${coreLoader(assets.coreScript)}</script>`,
    '  </body>',
    '</html>',
    '',
  ].join('\n');
}

/** The policy source for an inline script: "sha256-" and the base64 SHA-256 of its exact text. */
export function scriptHashSource(script: string): string {
  return `sha256-${createHash('sha256').update(script, 'utf8').digest('base64')}`;
}
