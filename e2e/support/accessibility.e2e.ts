import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startHarness, type Harness } from './harness';
import { seriousViolations } from './accessibility';

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness?.stop());

describe('accessibility check', () => {
  it('finds a serious violation it is shown and none on a labelled control', async () => {
    const page = await harness.newPage();
    await page.setContent('<main><h1>t</h1><button id="b"></button><label>n <input></label></main>');
    const found = await seriousViolations(page);
    expect(found.map((v) => v.id)).toContain('button-name');
    expect(await seriousViolations(page, 'label')).toEqual([]);
  });
});
