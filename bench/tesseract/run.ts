// Tesseract benchmark: scene generation, draw calls and frame times in headless Chromium at
// 1280 × 860, each beside a baseline measured in the same run.
// Run: npx tsx bench/tesseract/run.ts
import type { Page } from 'playwright-core';
import { startFixtureSite } from '../../e2e/fixtures/tesseract/fixture-site';
import { SEGMENT_STRIDE } from '../../ui/foundation/tesseract/scene-generation';

const VIEWPORT = { width: 1280, height: 860 };
const WARMUP_FRAMES = 10;
const MEASURED_FRAMES = 40;

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
function percentile(values: number[], p: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

/**
 * Milliseconds between consecutive animation frames, after a warm-up. Sent as source text:
 * tsx would otherwise wrap the inner function with a helper the page does not have.
 */
function frameTimes(page: Page): Promise<number[]> {
  return page.evaluate(`new Promise((resolve) => {
    const stamps = [];
    const tick = (now) => {
      stamps.push(now);
      if (stamps.length < ${WARMUP_FRAMES + MEASURED_FRAMES + 1}) requestAnimationFrame(tick);
      else resolve(stamps.slice(${WARMUP_FRAMES + 1}).map((t, i) => t - stamps[${WARMUP_FRAMES} + i]));
    };
    requestAnimationFrame(tick);
  })`);
}

async function main() {
  const site = await startFixtureSite();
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

    const empty = await site.open('?empty=on', VIEWPORT);
    const emptyFrames = await frameTimes(empty);
    await empty.close();

    const scene = await site.open('?panel=on', VIEWPORT);
    await scene.waitForFunction(() => window.fixture.engine.drawCalls > 0);
    const sceneFrames = await frameTimes(scene);
    const drawCalls = await scene.evaluate(() => window.fixture.engine.drawCalls);
    await scene.close();

    const rows = [
      ['scene generation (full)', `${generation.toFixed(1)} ms`, `${(generation / baseline).toFixed(1)}× a typed-array fill of its ${segments} segment records (${baseline.toFixed(2)} ms)`],
      ['draw calls per frame', String(drawCalls), 'goal: 4 (three layers and the backdrop)'],
      ['frame time, median (motion on)', `${median(sceneFrames).toFixed(1)} ms`, `${(median(sceneFrames) / median(emptyFrames)).toFixed(2)}× the empty scene (${median(emptyFrames).toFixed(1)} ms)`],
      ['frame time, p95 (motion on)', `${percentile(sceneFrames, 95).toFixed(1)} ms`, `${(percentile(sceneFrames, 95) / percentile(emptyFrames, 95)).toFixed(2)}× the empty scene (${percentile(emptyFrames, 95).toFixed(1)} ms)`],
    ];
    for (const [name, value, note] of rows) console.log(`${name.padEnd(32)} ${value.padStart(10)}   ${note}`);
  } finally {
    await site.close();
  }
}

await main();
