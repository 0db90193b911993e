import type { OutputBundle, OutputChunk } from 'rolldown';
import type { Plugin } from 'vite';
import type { BuildRecord } from './build-info';
import { renderDocument, scriptHashSource } from './html-document';
import { VENDOR_CHUNKS } from './vendor-chunks';

interface DocumentPluginOptions {
  themeScript: string;
  firstScreen: { html: string; script: string };
  build: BuildRecord;
}

/** The faces the first screen is set in under the default theme: the stage's heading and body families, Latin. */
const FIRST_SCREEN_FACES = ['sora-latin-wght-normal-', 'manrope-latin-wght-normal-'];

function entryChunk(bundle: OutputBundle): OutputChunk {
  const entries = Object.values(bundle).filter((item): item is OutputChunk => item.type === 'chunk' && item.isEntry);
  if (entries.length !== 1) throw new Error(`Expected one entry chunk, found ${entries.length}`);
  return entries[0];
}

/**
 * Writes the document exactly as the host expects it, and beside it the two records the
 * host build reads: the inline scripts' hashes for its policy, and the build identity.
 */
export function documentPlugin({ themeScript, firstScreen, build }: DocumentPluginOptions): Plugin {
  return {
    name: 'orvel-document',
    transformIndexHtml: {
      order: 'post',
      handler(html, context) {
        if (!context.bundle) {
          // Dev server: keep Vite's document, with the theme applied before the first paint.
          return html.replace('<head>', `<head>\n    <script>${themeScript}</script>`);
        }
        const bundle = context.bundle;
        const core = entryChunk(bundle);
        const chunkFile = (name: string) =>
          Object.values(bundle).find((item) => item.type === 'chunk' && item.name === name)?.fileName;
        const missing = VENDOR_CHUNKS.filter((vendor) => vendor.core && !chunkFile(vendor.name)).map((vendor) => vendor.name);
        if (missing.length > 0) this.warn?.(`No code imports ${missing.join(', ')} yet`);
        const lazyVendors = VENDOR_CHUNKS.filter((vendor) => !vendor.core).map((vendor) => chunkFile(vendor.name));
        const staticLazy = core.imports.filter((file) => lazyVendors.includes(file));
        if (staticLazy.length > 0) throw new Error(`The core script imports ${staticLazy.join(', ')}, which must load later`);
        const stylesheets = [...(core.viteMetadata?.importedCss ?? [])];
        const fonts = FIRST_SCREEN_FACES.map((face) => {
          const file = Object.keys(bundle).find((name) => name.startsWith(`assets/${face}`) && name.endsWith('.woff2'));
          if (!file) throw new Error(`No font file ${face}*.woff2 for the first screen`);
          return file;
        });
        return renderDocument({
          themeScript,
          coreScript: `/${core.fileName}`,
          stylesheets: stylesheets.map((file) => `/${file}`),
          fonts: fonts.map((file) => `/${file}`),
          firstScreen,
        });
      },
    },
    generateBundle() {
      this.emitFile({
        type: 'asset',
        fileName: 'inline-script-hashes.json',
        source: `${JSON.stringify({ '/index.html': [themeScript, firstScreen.script].map(scriptHashSource) }, null, 2)}\n`,
      });
      this.emitFile({
        type: 'asset',
        fileName: 'build.json',
        source: `${JSON.stringify({ ...build, platform: 'desktop' }, null, 2)}\n`,
      });
    },
  };
}
