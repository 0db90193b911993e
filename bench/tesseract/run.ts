// Tesseract benchmark: scene generation, draw calls, the work of a frame freed from the display's
// pace, the work done while idle, and input answered while the scene moves, each beside a
// baseline measured in the same run.
// Run: npx tsx bench/tesseract/run.ts
import { readFile } from 'node:fs/promises';
import type { Browser, Page } from 'playwright-core';
import { startFixtureSite } from '../../e2e/fixtures/tesseract/fixture-site';
import { SEGMENT_STRIDE } from '../../ui/foundation/tesseract/scene-generation';

const VIEWPORT = { width: 1280, height: 860 };
// Frames follow the work, not the display: a frame's interval is what it cost.
const UNCAPPED = ['--disable-gpu-vsync', '--disable-frame-rate-limit'];
const FLIGHT_FRAMES = 24;
const IDLE_SECONDS = 6;
const KEYS = 'organize minha semana';

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
function percentile(values: number[], p: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}
const ratio = (value: number, base: number) => `${(value / base).toFixed(2)}×`;

/**
 * Intervals between animation frames while the page draws: in the scene, frames during flights
 * between two shelves (the engine draws every frame then); on the empty page, every frame.
 * Sent as source text: tsx would otherwise wrap the inner function with a helper the page lacks.
 */
function flightFrames(page: Page, scene: boolean): Promise<number[]> {
  return page.evaluate(`new Promise((resolve) => {
    const f = window.fixture;
    const stamps = [];
    let leg = 0;
    const fly = () => { if (${scene}) f.engine.go(f.place(leg++ % 2 ? 'shelf/2/0' : 'shelf/2/1')); };
    fly();
    const tick = (now) => {
      if (${scene} && !f.engine.flying) { stamps.length = 0; fly(); }
      else stamps.push(now);
      if (stamps.length <= ${FLIGHT_FRAMES}) requestAnimationFrame(tick);
      else resolve(stamps.slice(1).map((t, i) => t - stamps[i]));
    };
    requestAnimationFrame(tick);
  })`);
}

async function processes(browser: Browser): Promise<{ id: number; cpuTime: number }[]> {
  const session = await browser.newBrowserCDPSession();
  const { processInfo } = (await session.send('SystemInfo.getProcessInfo')) as { processInfo: { id: number; cpuTime: number }[] };
  await session.detach();
  return processInfo;
}

/** CPU time of every browser process (renderer, GPU, browser) in ms. */
async function cpuMs(browser: Browser): Promise<number> {
  return (await processes(browser)).reduce((sum, p) => sum + p.cpuTime, 0) * 1000;
}

/** Proportional set size of every browser process, in MB. */
async function pssMb(browser: Browser): Promise<number> {
  let kb = 0;
  for (const { id } of await processes(browser)) {
    const rollup = await readFile(`/proc/${id}/smaps_rollup`, 'utf8').catch(() => '');
    kb += Number(/^Pss:\s+(\d+) kB/m.exec(rollup)?.[1] ?? 0);
  }
  return kb / 1024;
}

/** Waits until the scene has chosen its level and no flight runs (the fixture's scene pages only). */
async function settle(page: Page): Promise<void> {
  await page.evaluate(`new Promise((resolve) => {
    const e = window.fixture.engine;
    let last = -1;
    const check = () => (e.lightness === last && !e.flying ? resolve() : ((last = e.lightness), setTimeout(check, 2000)));
    check();
  })`);
}

/** CPU per second of all browser processes while `page` sits idle. */
async function idleCpu(browser: Browser, page: Page, scene: boolean): Promise<number> {
  if (scene) await settle(page);
  await page.waitForTimeout(3000); // past the last frames of what ran before
  const before = await cpuMs(browser);
  await page.waitForTimeout(IDLE_SECONDS * 1000);
  return ((await cpuMs(browser)) - before) / IDLE_SECONDS;
}

/**
 * Event-to-paint of keys typed into the command bar (the Event Timing API's duration, which ends
 * at the next paint; events under its 16 ms threshold count as 16).
 */
async function typingLatency(page: Page, flying: boolean): Promise<number[]> {
  await settle(page);
  await page.evaluate(`(() => {
    window.__events = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) if (e.name === 'keydown') window.__events.push(e.duration);
    }).observe({ type: 'event', durationThreshold: 16 });
    if (${flying}) {
      const f = window.fixture;
      let leg = 0;
      const fly = () => { if (!f.engine.flying) f.engine.go(f.place(leg++ % 2 ? 'shelf/2/0' : 'shelf/2/1')); setTimeout(fly, 1500); };
      fly();
    }
  })()`);
  const bar = page.getByRole('textbox', { name: 'Fale com o assistente' });
  await bar.click();
  for (const key of KEYS) {
    await page.keyboard.type(key);
    await page.waitForTimeout(120);
  }
  await page.waitForTimeout(500);
  const slow = (await page.evaluate('window.__events')) as number[];
  return [...slow, ...Array(Math.max(0, KEYS.length - slow.length)).fill(16)];
}

async function main() {
  const site = await startFixtureSite(UNCAPPED);
  try {
    // Generation runs in the page, as in the app; the baseline writes the same number of
    // segment records into a typed array there.
    const generator = await site.open('?empty=on', VIEWPORT);
    const { generation, baseline, segments } = await generator.evaluate(`(() => {
      const median = (v) => v.sort((a, b) => a - b)[Math.floor(v.length / 2)];
      const time = (work) => { const t = performance.now(); const r = work(); return [performance.now() - t, r]; };
      window.generateFullScene();
      const runs = Array.from({ length: 9 }, () => time(() => window.generateFullScene()));
      const segments = runs[0][1];
      const fills = Array.from({ length: 9 }, () => time(() => {
        const data = new Float32Array(segments * ${SEGMENT_STRIDE});
        for (let i = 0; i < data.length; i++) data[i] = i * 0.5;
        return data.length;
      }));
      return { generation: median(runs.map((r) => r[0])), baseline: median(fills.map((r) => r[0])), segments };
    })()`) as { generation: number; baseline: number; segments: number };
    await generator.close();

    // The blank page first: nothing queued by an earlier page is still being drawn.
    const blank = await site.open('?blank=on', VIEWPORT);
    const blankIdle = await idleCpu(site.browser, blank, false);
    const blankMemory = await pssMb(site.browser);
    await blank.close();

    const empty = await site.open('?empty=on', VIEWPORT);
    const emptyFrames = await flightFrames(empty, false);
    const emptyIdle = await idleCpu(site.browser, empty, false);
    await empty.close();

    const full = await site.open('?panel=on&adapt=off', VIEWPORT);
    await full.waitForFunction(() => window.fixture.engine.drawCalls > 0);
    const drawCalls = await full.evaluate(() => window.fixture.engine.drawCalls);
    const fullFrames = await flightFrames(full, true);
    const fullIdle = await idleCpu(site.browser, full, true);
    const fullMemory = await pssMb(site.browser);
    await full.close();

    const adapted = await site.open('?panel=on', VIEWPORT);
    const adaptedIdle = await idleCpu(site.browser, adapted, true);
    const adaptedMemory = await pssMb(site.browser);
    const lightness = await adapted.evaluate(() => window.fixture.engine.lightness);
    const adaptedFrames = (await adapted.evaluate(() => window.fixture.engine.has3d)) ? await flightFrames(adapted, true) : [];
    await adapted.close();

    const still = await site.open('?motion=off', VIEWPORT);
    const typingStill = await typingLatency(still, false);
    await still.close();
    const moving = await site.open('?adapt=on', VIEWPORT);
    const typingMoving = await typingLatency(moving, true);
    await moving.close();
    const movingFull = await site.open('?adapt=off', VIEWPORT);
    const typingFull = await typingLatency(movingFull, true);
    await movingFull.close();

    const frameRow = (name: string, frames: number[]) =>
      frames.length === 0
        ? [name, 'no 3D', 'the still background']
        : [name, `${median(frames).toFixed(1)} ms`, `${ratio(median(frames), median(emptyFrames))} the empty scene (${median(emptyFrames).toFixed(1)} ms); p95 ${percentile(frames, 95).toFixed(1)} ms`];
    const rows = [
      ['scene generation (full)', `${generation.toFixed(1)} ms`, `${(generation / baseline).toFixed(1)}× a typed-array fill of its ${segments} segment records (${baseline.toFixed(2)} ms)`],
      ['draw calls per frame', String(drawCalls), 'goal: 4 (three layers and the backdrop)'],
      frameRow('flight frame, full scene', fullFrames),
      frameRow(`flight frame, chosen (step ${lightness})`, adaptedFrames),
      ['idle CPU, full scene', `${fullIdle.toFixed(0)} ms/s`, `${ratio(fullIdle, emptyIdle)} an empty scene drawn every frame (${emptyIdle.toFixed(0)} ms/s); blank page ${blankIdle.toFixed(0)} ms/s`],
      ['idle CPU, chosen scene', `${adaptedIdle.toFixed(0)} ms/s`, `${ratio(adaptedIdle, emptyIdle)} the empty scene; +${Math.max(0, adaptedIdle - blankIdle).toFixed(0)} ms/s over the blank page (goal ≤ 50)`],
      ['memory (PSS, all processes), full', `${fullMemory.toFixed(0)} MB`, `${ratio(fullMemory, blankMemory)} the blank page (${blankMemory.toFixed(0)} MB)`],
      ['memory (PSS, all processes), chosen', `${adaptedMemory.toFixed(0)} MB`, `${ratio(adaptedMemory, blankMemory)} the blank page`],
      ['key to paint, chosen scene moving', `${median(typingMoving).toFixed(0)} ms`, `${ratio(median(typingMoving), median(typingStill))} the still scene (${median(typingStill).toFixed(0)} ms); p95 ${percentile(typingMoving, 95).toFixed(0)} vs ${percentile(typingStill, 95).toFixed(0)} ms`],
      ['key to paint, full scene moving', `${median(typingFull).toFixed(0)} ms`, `${ratio(median(typingFull), median(typingStill))} the still scene; p95 ${percentile(typingFull, 95).toFixed(0)} ms`],
    ];
    for (const [name, value, note] of rows) console.log(`${name.padEnd(34)} ${value.padStart(10)}   ${note}`);
  } finally {
    await site.close();
  }
}

await main();
