import { DRAG_REST, dragBy, relaxLook } from './drag-look';
import { effectsPixelRatio, FrameBudget, initialPixelRatio } from './frame-budget';
import { thinEvenly } from './panel-sampling';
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
  it('lowers the pixel ratio to 1 and then 0.75 when 90-frame averages reach 28 ms', () => {
    const budget = new FrameBudget(1.5);
    const window = (ms: number) => Array.from({ length: 90 }, () => budget.record(ms)).filter((r) => r !== null);
    expect(window(27.9)).toEqual([]);
    expect(window(28)).toEqual([1]);
    expect(window(40)).toEqual([0.75]);
    expect(window(80)).toEqual([]);
    expect(budget.pixelRatio).toBe(0.75);
  });

  it('starts a device ratio of 1 at 1 (one step left) and caps initial ratios', () => {
    const budget = new FrameBudget(1);
    expect(Array.from({ length: 90 }, () => budget.record(30)).filter(Boolean)).toEqual([0.75]);
    expect([initialPixelRatio(3, false), initialPixelRatio(3, true), initialPixelRatio(1, false)]).toEqual([1.5, 1.25, 1]);
    expect([effectsPixelRatio(2, 1280), effectsPixelRatio(2, 600)]).toEqual([1.5, 1.25]);
  });
});

describe('wheel and swipe steps', () => {
  it('steps once the summed wheel passes the threshold, not again within 720 ms, and restarts after a pause', () => {
    const wheel = new WheelStepper(180);
    expect(wheel.feed(100, false, 0, false)).toBe(0);
    expect(wheel.feed(100, false, 100, false)).toBe(1);
    expect(wheel.feed(200, false, 200, false)).toBe(0); // too soon after the last step
    expect(wheel.feed(-100, false, 900, false)).toBe(0); // the sum restarted after a pause over 260 ms
    expect(wheel.feed(-100, false, 1000, false)).toBe(-1);
    expect(wheel.feed(7, true, 5000, false)).toBe(1); // lines count 30 each
    expect(wheel.feed(500, false, 9000, true)).toBe(0); // never during a flight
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
});
