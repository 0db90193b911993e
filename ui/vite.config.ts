import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';
import { version } from '../package.json';
import { readBuildRecord } from './build/build-info';
import { documentPlugin } from './build/document-plugin';
import { VENDOR_CHUNKS } from './build/vendor-chunks';
import { themeBootstrapScript } from './foundation/theme/theme-bootstrap';
import { gateFirstScreenHtml, gateFirstScreenScript } from './foundation/session/gate-first-screen';

const uiRoot = fileURLToPath(new URL('.', import.meta.url));
const repoRoot = fileURLToPath(new URL('..', import.meta.url));
const build = readBuildRecord(repoRoot, version);

export default defineConfig({
  root: uiRoot,
  base: '/',
  plugins: [
    react(),
    documentPlugin({
      themeScript: themeBootstrapScript(),
      firstScreen: { html: gateFirstScreenHtml(), script: gateFirstScreenScript() },
      build,
    }),
  ],
  define: {
    __ORVEL_BUILD_INFO__: JSON.stringify(build),
  },
  build: {
    outDir: fileURLToPath(new URL('../web-dist', import.meta.url)),
    emptyOutDir: true,
    // The host's web view supports module preloads natively; no polyfill script is needed.
    modulePreload: { polyfill: false },
    rolldownOptions: {
      output: {
        codeSplitting: {
          groups: VENDOR_CHUNKS.map((vendor) => ({ name: vendor.name, test: vendor.test, priority: 10 })),
        },
      },
    },
  },
  server: { host: '127.0.0.1', port: 5173, strictPort: true },
});
