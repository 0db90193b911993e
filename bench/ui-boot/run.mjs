// Interface boot benchmark: sizes of the core script and vendor chunks (raw, gzip, brotli), and the
// time from navigation start to the sign-in gate's first paint in headless Chromium, beside a blank
// document served the same way in the same run. Run after `npm run build:ui`:
//   node bench/ui-boot/run.mjs [--rounds N]
import { createServer } from 'node:http';
import { readFileSync, existsSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync, brotliCompressSync, constants } from 'node:zlib';
import { chromium } from 'playwright-core';

const REPO = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const DIST = join(REPO, 'web-dist');
const BRIDGE = join(REPO, 'e2e/support/test-bridge.js');
const CORE_GOAL_BROTLI_KB = 120;
const PAINT_GOAL_RATIO = 1.5;
const rounds = Number(process.argv[process.argv.indexOf('--rounds') + 1]) || 7;

const BLANK = '<!doctype html><html lang="pt-BR"><head><meta charset="UTF-8" /><title>blank</title></head><body><p id="blank-marker">.</p></body></html>';

// ---- sizes -------------------------------------------------------------------------------------

function sizes(file) {
  const bytes = readFileSync(join(DIST, file));
  return {
    raw: bytes.length,
    gzip: gzipSync(bytes, { level: 9 }).length,
    brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  };
}

const html = readFileSync(join(DIST, 'index.html'), 'utf8');
const coreFile = /<script type="module"[^>]*src="\/([^"]+)"/.exec(html)?.[1];
const preloads = [...html.matchAll(/<link rel="modulepreload"[^>]*href="\/([^"]+)"/g)].map((match) => match[1]);
const stylesheets = [...html.matchAll(/<link rel="stylesheet"[^>]*href="\/([^"]+)"/g)].map((match) => match[1]);
const vendors = preloads.filter((file) => /\/vendor-/.test(file));
const coreParts = [coreFile, ...preloads.filter((file) => !vendors.includes(file))];

const kb = (bytes) => (bytes / 1024).toFixed(1);
const rows = [
  ...coreParts.map((file) => ['core', file]),
  ...vendors.map((file) => ['vendor', file]),
  ...stylesheets.map((file) => ['style', file]),
].map(([kind, file]) => ({ kind, file, ...sizes(file) }));
const coreBrotli = rows.filter((row) => row.kind === 'core').reduce((sum, row) => sum + row.brotli, 0);

console.log('kind    raw KB  gzip KB  brotli KB  file');
for (const row of rows) {
  console.log(`${row.kind.padEnd(7)} ${kb(row.raw).padStart(7)} ${kb(row.gzip).padStart(8)} ${kb(row.brotli).padStart(10)}  ${row.file}`);
}
for (const name of ['vendor-react', 'vendor-chart', 'vendor-three']) {
  if (!vendors.some((file) => file.includes(name))) console.log(`(${name}: not in this build)`);
}
console.log(`core script brotli: ${kb(coreBrotli)} KB (goal ≤ ${CORE_GOAL_BROTLI_KB} KB) ${coreBrotli <= CORE_GOAL_BROTLI_KB * 1024 ? 'MET' : 'NOT MET'}`);

// ---- first paint -------------------------------------------------------------------------------

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.woff2': 'font/woff2', '.svg': 'image/svg+xml', '.png': 'image/png', '.json': 'application/json' };

const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  if (path === '/blank.html') {
    response.writeHead(200, { 'Content-Type': TYPES['.html'] }).end(BLANK);
    return;
  }
  const file = normalize(join(DIST, path === '/' ? 'index.html' : path));
  if (!file.startsWith(DIST) || !existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' }).end(readFileSync(file));
});
await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
const origin = `http://127.0.0.1:${server.address().port}`;

// Resolves, in page time (ms since navigation start), with the first frame painted after the
// marker element (the gate, or the blank page's paragraph) entered the document.
const PAINT_PROBE = `
  window.__markerPainted = new Promise((resolve) => {
    const seen = () => document.querySelector('.sign-in-gate, #blank-marker');
    const paint = () => requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())));
    const observer = new MutationObserver(() => { if (seen()) { observer.disconnect(); paint(); } });
    observer.observe(document, { childList: true, subtree: true });
  });`;

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});

async function timeToMarker(path) {
  const context = await browser.newContext();
  await context.addInitScript({ path: BRIDGE });
  await context.addInitScript({ content: PAINT_PROBE });
  const page = await context.newPage();
  await page.goto(origin + path, { waitUntil: 'commit' });
  const time = await page.evaluate(() => window.__markerPainted);
  await context.close();
  return time;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const blank = [];
const gate = [];
try {
  await timeToMarker('/blank.html'); // warm the browser process itself, not measured
  for (let round = 0; round < rounds; round += 1) {
    blank.push(await timeToMarker('/blank.html'));
    gate.push(await timeToMarker('/index.html'));
  }
} finally {
  await browser.close();
  server.close();
}

const ratio = median(gate) / median(blank);
console.log(`blank document first paint: median ${median(blank).toFixed(1)} ms over ${rounds} loads`);
console.log(`sign-in gate first paint:   median ${median(gate).toFixed(1)} ms over ${rounds} loads`);
console.log(`gate / blank: ${ratio.toFixed(2)}× (goal ≤ ${PAINT_GOAL_RATIO}×) ${ratio <= PAINT_GOAL_RATIO ? 'MET' : 'NOT MET'}`);
