import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { openFixturePage, type OpenedFixture } from './fixtures/study-text/fixture-site';

// The progress page's charts drawn in Chromium from chosen figures, measured in pixels.

let fixture: OpenedFixture;
let page: Page;

beforeAll(async () => {
  fixture = await openFixturePage(fileURLToPath(new URL('./fixtures/charts/', import.meta.url)));
  page = fixture.page;
  await page.locator('[data-chart="lone"] [data-chart-ready]').waitFor({ timeout: 20_000 });
  await page.locator('[data-chart="bars"] [data-chart-ready]').waitFor({ timeout: 20_000 });
});

afterAll(() => fixture?.close());

/** Pixels of a chart's canvas in a colour (within a small distance), column by column. */
const columns = (chart: string, colour: [number, number, number]) =>
  page.evaluate(
    ([selector, [r, g, b]]) => {
      const canvas = document.querySelector<HTMLCanvasElement>(selector)!;
      const { data, width, height } = canvas.getContext('2d')!.getImageData(0, 0, canvas.width, canvas.height);
      const counts: number[] = [];
      for (let x = 0; x < width; x += 1) {
        let count = 0;
        for (let y = 0; y < height; y += 1) {
          const i = (y * width + x) * 4;
          if (data[i + 3] > 150 && Math.abs(data[i] - r) + Math.abs(data[i + 1] - g) + Math.abs(data[i + 2] - b) < 60) count += 1;
        }
        counts.push(count);
      }
      return counts;
    },
    [`[data-chart="${chart}"] canvas`, colour] as const,
  );

/** The tallest column of each run of coloured columns: one height per bar. */
function barHeights(counts: number[]): number[] {
  const bars: number[] = [];
  counts.forEach((count, x) => {
    if (count === 0) return;
    if (x === 0 || counts[x - 1] === 0) bars.push(count);
    else bars[bars.length - 1] = Math.max(bars[bars.length - 1], count);
  });
  return bars;
}

const ACCENT: [number, number, number] = [0x22, 0xd3, 0xee];

describe('the progress page charts', () => {
  it('draws bars from 0: 225 is drawn 0.45 as tall as 500', async () => {
    const [low, high] = barHeights(await columns('bars', ACCENT));
    expect(high).toBeGreaterThan(50);
    expect(low / high).toBeCloseTo(0.45, 1);
  });

  it('shows a single day of activity', async () => {
    const drawn = (await columns('lone', ACCENT)).reduce((sum, count) => sum + count, 0);
    expect(drawn).toBeGreaterThan(10);
  });

  it('labels every slice of the pie, small neighbours included, without overlaps', async () => {
    const labels = await page.locator('[data-chart="pie"] text').evaluateAll((texts) =>
      texts.map((text) => ({ text: text.textContent, ...JSON.parse(JSON.stringify(text.getBoundingClientRect())) })),
    );
    expect(labels.map((label) => label.text)).toEqual(['Diária 90%', 'Emergência 3%', 'Semanal 3%', 'Desafio 2%', 'Boss 2%']);
    labels.forEach((a, i) =>
      labels.slice(i + 1).forEach((b) => expect(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom, `${a.text} / ${b.text}`).toBe(false)),
    );
  });
});
