import { createHash } from 'node:crypto';

export const SCRIPT_NONCE_PLACEHOLDER = '__ORVEL_SCRIPT_NONCE__';
export const ICON_VERSION = 'orvel-tesseract-1';

export interface DocumentAssets {
  themeScript: string;
  coreScript: string;
  vendorPreloads: readonly string[];
  otherPreloads: readonly string[];
  stylesheets: readonly string[];
}

const escapeAttribute = (value: string) => value.replace(/&/g, '&amp;').replace(/"/g, '&quot;');

/**
 * The document the host serves into both windows. The theme script comes first so the
 * stored theme applies before the first paint; the core script carries the nonce
 * placeholder the host fills on every response.
 */
export function renderDocument(assets: DocumentAssets): string {
  if (assets.themeScript.includes('</')) throw new Error('The inline theme script must not contain "</"');
  const preload = (href: string) => `    <link rel="modulepreload" crossorigin href="${escapeAttribute(href)}" />`;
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
    `    <script type="module" crossorigin nonce="${SCRIPT_NONCE_PLACEHOLDER}" src="${escapeAttribute(assets.coreScript)}"></script>`,
    ...assets.vendorPreloads.map(preload),
    ...assets.otherPreloads.map(preload),
    ...assets.stylesheets.map((href) => `    <link rel="stylesheet" href="${escapeAttribute(href)}" />`),
    '  </head>',
    '  <body>',
    '    <div id="root"></div>',
    '  </body>',
    '</html>',
    '',
  ].join('\n');
}

/** The policy source for an inline script: "sha256-" and the base64 SHA-256 of its exact text. */
export function scriptHashSource(script: string): string {
  return `sha256-${createHash('sha256').update(script, 'utf8').digest('base64')}`;
}
