import { DRAG_REST, dragBy, relaxLook } from './drag-look';
import { effectsPixelRatio, initialPixelRatio } from './pixel-ratio';
import {
  FAR_OVER, isSoftwareRenderer, SCENE_LADDER, SceneLadder, SOFTWARE_START, TRIAL_FRAMES, WINDOW_FRAMES, type SceneLevel,
} from './scene-ladder';
import { MAX_FORM_TILES, samplePanel, thinEvenly } from './panel-sampling';
import { swipeStep, WheelStepper } from './wheel-steps';

describe('drag to look', () => {
  it('turns 0.0032 rad per pixel within its limits and springs back after release', () => {
    const dragged = dragBy(DRAG_REST, -100, 50);
    expect(dragged.yaw).toBeCloseTo(0.32);
    expect(dragged.pitch).toBeCloseTo(-0.16);
    const far = dragBy(DRAG_REST, -1000, -1000);
    expect([far.yaw, far.pitch]).toEqual([0.7, 0.45]);
    expect(relaxLook(dragged, 1)).toBe(dragged); // still held
    const released = relaxLook({ ...dragged, dragging: false }, 1);
    expect(released.yaw).toBeCloseTo(0.32 * Math.exp(-2.6));
  });
});

describe('slow machines', () => {
  it('caps initial pixel ratios', () => {
    expect([initialPixelRatio(3, false), initialPixelRatio(3, true), initialPixelRatio(1, false)]).toEqual([1.5, 1.25, 1]);
    expect([effectsPixelRatio(2, 1280), effectsPixelRatio(2, 600)]).toEqual([1.5, 1.25]);
  });

  /** Feeds frames of `ms` until the ladder steps or `frames` pass; returns the level reached. */
  const feed = (ladder: SceneLadder, ms: number, frames: number) => {
    for (let i = 0; i < frames; i++) if (ladder.record(ms)) break;
    return ladder.step;
  };

  it('steps down in order (items and layers, resolution, frame rate, still) until a frame fits', () => {
    const ladder = new SceneLadder();
    const seen = [ladder.level];
    while (!ladder.level.still) {
      expect(ladder.trying).toBe(true); // each new level is tried at once, frames back to back
      for (let i = 0; i < TRIAL_FRAMES; i++) ladder.record(60);
      seen.push(ladder.level);
    }
    expect(seen.map((l) => [l.items, l.glyphs, l.pixelRatio, l.fps, l.still])).toEqual(
      SCENE_LADDER.map((l) => [l.items, l.glyphs, l.pixelRatio, l.fps, l.still]),
    );
    const firstOf = (test: (l: SceneLevel) => boolean) => SCENE_LADDER.findIndex(test);
    const order = [
      firstOf((l) => l.items < 1), firstOf((l) => !l.glyphs), firstOf((l) => l.pixelRatio <= 1),
      firstOf((l) => l.fps < 60), firstOf((l) => l.still),
    ];
    expect([...order].sort((a, b) => a - b)).toEqual(order);
    expect(ladder.record(1000)).toBeNull(); // the still background is the bottom
  });

  it('steps down after one trial frame far over the budget, but not after one a little over', () => {
    const ladder = new SceneLadder();
    expect(ladder.record(FAR_OVER * 28 + 1)).toBe(SCENE_LADDER[1]);
    expect(ladder.record(40)).toBeNull();
  });

  it.each([
    { label: 'a frame that fits stays', start: 0, ms: 16, after: 0 },
    { label: 'a slow frame steps down one', start: 0, ms: 40, after: 1 },
    { label: 'at 30 fps a 33 ms frame fits', start: 5, ms: 33, after: 5 },
    { label: 'at 20 fps a 60 ms frame does not', start: 6, ms: 60, after: 7 },
  ])('$label', ({ start, ms, after }) => {
    expect(feed(new SceneLadder(start), ms, TRIAL_FRAMES)).toBe(after);
  });

  it('after a trial that fits, watches whole windows: a few slow frames do not step down', () => {
    const ladder = new SceneLadder();
    feed(ladder, 10, TRIAL_FRAMES);
    expect(ladder.trying).toBe(false);
    expect(feed(ladder, 10, WINDOW_FRAMES / 2) + feed(ladder, 200, WINDOW_FRAMES / 2 - 1)).toBe(0);
    expect(feed(ladder, 200, 2)).toBe(1);
  });

  it('held for the full scene, it goes back to the top and stays there', () => {
    const ladder = new SceneLadder(SOFTWARE_START);
    expect(ladder.hold()).toBe(SCENE_LADDER[0]);
    expect(feed(ladder, 500, 100)).toBe(0);
    expect(ladder.trying).toBe(false);
  });

  it.each([
    ['Google SwiftShader', true],
    ['ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)', true],
    ['llvmpipe (LLVM 19.1.7, 256 bits)', true],
    ['Microsoft Basic Render Driver', true],
    ['AMD Radeon RX 6600 (radeonsi, navi23, LLVM 19.1.7)', false],
    ['Mesa Intel(R) UHD Graphics 620 (KBL GT2)', false],
  ])('knows %s as software: %s', (name, software) => {
    expect(isSoftwareRenderer(name)).toBe(software);
  });
});

describe('wheel and swipe steps', () => {
  /** Feeds [delta, lineMode, ms] events and returns the steps they made. */
  const feedAll = (events: readonly (readonly [number, boolean, number])[], flying = false) => {
    const wheel = new WheelStepper(180);
    return events.map(([delta, lines, at]) => wheel.feed(delta, lines, at, flying)).filter((step) => step !== 0);
  };
  const trackpad = (px: number, count: number, from = 0) =>
    Array.from({ length: count }, (_, i) => [px, false, from + i * 16] as const);

  type WheelEvents = (readonly [number, boolean, number])[];
  it.each<[string, WheelEvents, number[]]>([
    ['one WebKitGTK notch (40 px)', [[40, false, 0]], [1]],
    ['one Chromium notch (120 px) upward', [[-120, false, 0]], [-1]],
    ['one line-mode notch (3 lines)', [[3, true, 0]], [1]],
    ['notches 300 ms apart: one step, then the next after 720 ms', [[100, false, 0], [100, false, 300], [100, false, 600], [100, false, 900]], [1, 1]],
    ['a short trackpad stroke (10 × 8 px)', trackpad(8, 10), []],
    ['a trackpad stroke past the threshold (25 × 8 px)', trackpad(8, 25), [1]],
    ['small movements split by pauses over 260 ms', [[30, false, 0], [30, false, 300], [30, false, 600], [30, false, 900]], []],
  ])('%s', (_name, events, steps) => {
    expect(feedAll(events)).toEqual(steps);
  });

  it('never steps during a flight', () => {
    expect(feedAll([[500, false, 0], [3, true, 1000]], true)).toEqual([]);
  });

  it.each([
    { dx: 0, dy: -80, ms: 300, step: 1 },
    { dx: 10, dy: 90, ms: 300, step: -1 },
    { dx: 0, dy: -59, ms: 300, step: 0 },
    { dx: 60, dy: -80, ms: 300, step: 0 },
    { dx: 0, dy: -80, ms: 700, step: 0 },
  ])('a swipe of ($dx, $dy) in $ms ms steps $step', ({ dx, dy, ms, step }) => {
    expect(swipeStep(dx, dy, ms)).toBe(step);
  });
});

describe('panel tiles', () => {
  it('thins evenly to the limit and keeps short lists whole', () => {
    const points = Array.from({ length: 10 }, (_, i) => i);
    expect(thinEvenly(points, 4)).toEqual([0, 2, 5, 7]);
    expect(thinEvenly(points, 20)).toEqual(points);
  });

  const rect = (left: number, top: number, width: number, height: number) =>
    ({ left, top, width, height, right: left + width, bottom: top + height, x: left, y: top }) as DOMRect;

  it('samples a panel holding one 200,000-character line within the budget and on screen', () => {
    const panel = document.createElement('section');
    panel.innerHTML = `<header>Lição</header><p>$${'x+'.repeat(100_000)}$</p><p>fim</p>`;
    document.body.append(panel);
    // Laid out unwrapped at 8 px a character: one line of 1.6 million pixels, a panel of 1.9 million.
    panel.getBoundingClientRect = () => rect(100, 40, 1_600_000, 1_900_000);
    const ownRects = Range.prototype.getClientRects;
    Range.prototype.getClientRects = function (this: Range) {
      const text = this.startContainer.textContent ?? '';
      return [rect(100, 80, text.length * 8, 20), rect(100, 100, text.length * 8, 20)] as unknown as DOMRectList;
    };
    try {
      const points = samplePanel(panel, false);
      expect(points.length).toBeGreaterThan(100);
      expect(points.length).toBeLessThanOrEqual(MAX_FORM_TILES);
      for (const point of points) {
        expect(point.x).toBeGreaterThanOrEqual(100);
        expect(point.x).toBeLessThanOrEqual(innerWidth);
        expect(point.y).toBeGreaterThanOrEqual(40);
        expect(point.y).toBeLessThanOrEqual(innerHeight);
      }
      expect(points.some((point) => point.text)).toBe(true);
      expect(points.some((point) => point.x === 100 && !point.text)).toBe(true); // the left border
    } finally {
      Range.prototype.getClientRects = ownRects;
      panel.remove();
    }
  });
});
