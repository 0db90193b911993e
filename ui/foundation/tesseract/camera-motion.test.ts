import { corridorPose, HOME_POSE, roomPoint, shelfPoint } from './camera-poses';
import { flightFrame, planFlight } from './camera-flight';
import { chooseIntro, FULL_INTRO_AFTER_MS } from './intro-choice';
import { divePhaseAt, dollyIntroFrame, standbyPosition } from './intro-timeline';
import { forwardOf, length, quatAngle, rotate, type Pose } from './vector-math';

const near = (actual: readonly number[], expected: readonly number[], digits = 4) =>
  actual.forEach((v, i) => expect(v).toBeCloseTo(expected[i], digits));

const shelfPose = (arm: number, index: number): Pose => corridorPose(arm, shelfPoint(arm, index));

describe('camera poses', () => {
  it.each([
    // corridor, index, shelf point, camera position, up
    { arm: 0, index: 0, point: [0, 0, -10], camera: [0, 0, 2], up: [0, 1, 0] },
    { arm: 1, index: 2, point: [-30, 0, 0], camera: [-18, 0, 0], up: [0, 1, 0] },
    { arm: 2, index: 0, point: [10, 0, 0], camera: [-2, 0, 0], up: [0, 1, 0] },
    { arm: 3, index: 1, point: [0, 20, 0], camera: [0, 8, 0], up: [0, 0, 1] },
    { arm: 4, index: 0, point: [0, -10, 0], camera: [0, 2, 0], up: [0, 0, -1] },
    { arm: 5, index: 3, point: [0, 0, 40], camera: [0, 0, 28], up: [0, 1, 0] },
  ])('shelf $index of corridor $arm is seen from 12 units along its corridor', ({ arm, index, point, camera, up }) => {
    const pose = shelfPose(arm, index);
    near(shelfPoint(arm, index), point);
    near(pose.position, camera);
    const forward = forwardOf(pose.quaternion);
    near(forward, [point[0] - camera[0], point[1] - camera[1], point[2] - camera[2]].map((c) => c / 12));
    near(rotate(pose.quaternion, [0, 1, 0]), up);
  });

  it('puts rooms 5.5 units behind their shelf, and home looks at the origin along −z', () => {
    near(roomPoint(2, 1), [25.5, 0, 0]);
    near(forwardOf(HOME_POSE.quaternion), [0, 0, -1]);
    near(HOME_POSE.position, [0, 0, 12]);
  });
});

describe('flights', () => {
  it.each([
    // Straight along a corridor: 620 + 16 × 10 = 780 ms.
    { from: () => shelfPose(2, 0), to: () => shelfPose(2, 1), duration: 780, turns: false },
    // Home to a side corridor turns by π/2: 620 + 16 × √(2² + 12²) + 240 × π/2.
    { from: () => HOME_POSE, to: () => shelfPose(2, 0), duration: 620 + 16 * Math.hypot(2, 12) + 120 * Math.PI, turns: true },
    // Far and turning: clamped at 1650 ms.
    { from: () => shelfPose(1, 5), to: () => shelfPose(2, 5), duration: 1650, turns: true },
    // Tiny hop: at least 700 ms.
    { from: () => HOME_POSE, to: () => HOME_POSE, duration: 700, turns: false },
  ])('lasts $duration ms (turns: $turns)', ({ from, to, duration, turns }) => {
    const plan = planFlight(from(), to(), () => 0.5);
    expect(plan.durationMs).toBeCloseTo(duration, 6);
    expect(plan.turns).toBe(turns);
  });

  it('starts and ends on its poses, bends a turning path past the Núcleo and widens the view mid-way', () => {
    const from = shelfPose(1, 3);
    const to = shelfPose(2, 3);
    const plan = planFlight(from, to);
    near(flightFrame(plan, 0).pose.position, from.position);
    near(flightFrame(plan, 1).pose.position, to.position);
    expect(quatAngle(flightFrame(plan, 1).pose.quaternion, to.quaternion)).toBeLessThan(1e-6);
    const middle = flightFrame(plan, 0.5);
    // Straight between (−28,0,0) and (28,0,0) would pass the origin; the Bézier through controls
    // at 15% of each end stays within a few units of it.
    expect(length(middle.pose.position)).toBeLessThan(5);
    expect(middle.fovBoost).toBeCloseTo(9);
    expect(flightFrame(plan, 1).fovBoost).toBeCloseTo(0);
    // Orientation holds still for the first 10% of the flight.
    expect(quatAngle(flightFrame(plan, 0.1).pose.quaternion, from.quaternion)).toBeLessThan(1e-6);
  });

  it('slides strings by 0.4 cell on turns and at most 0.22 otherwise, widening by 5° without a turn', () => {
    expect(planFlight(HOME_POSE, shelfPose(3, 0)).slide).toBe(0.4);
    const straight = planFlight(shelfPose(0, 0), shelfPose(0, 2), () => 1);
    expect(straight.slide).toBeCloseTo(0.22);
    expect(flightFrame(straight, 0.5).fovBoost).toBeCloseTo(5);
  });
});

describe('intros', () => {
  it.each([
    { kind: 'full' as const, t: 0, back: 74, reveal: 0, form: false },
    { kind: 'full' as const, t: 0.2, back: 74 * (1 - (1 - 0.8 ** 4)), reveal: 0, form: false },
    { kind: 'full' as const, t: 0.6, back: 74 * 0.4 ** 4, reveal: 240 * 0.5 ** 1.7, form: false },
    { kind: 'full' as const, t: 0.8, back: 74 * 0.2 ** 4, reveal: 240 * 0.75 ** 1.7, form: true },
    { kind: 'short' as const, t: 0, back: 20, reveal: 26, form: false },
    { kind: 'short' as const, t: 0.5, back: 20 * 0.5 ** 4, reveal: 26 + 240 * 0.5 ** 1.4, form: false },
    { kind: 'short' as const, t: 1, back: 0, reveal: Infinity, form: true },
  ])('$kind at t=$t dollies from $back units behind, revealing $reveal', ({ kind, t, back, reveal, form }) => {
    const frame = dollyIntroFrame(kind, HOME_POSE, t);
    near(frame.pose.position, [0, 0, 12 + back]);
    expect(frame.reveal).toBeCloseTo(reveal, 6);
    expect(frame.formPanel).toBe(form);
  });

  it('orbits in standby, holding its first angle with motion off', () => {
    near(standbyPosition(0, true), [Math.sin(0.55) * 46, 14, Math.cos(0.55) * 78]);
    const j = 0.55 + 0.045 * 10;
    near(standbyPosition(10, true), [Math.sin(j) * 46, 14 + 4 * Math.sin(1.2), Math.cos(j) * 78]);
    near(standbyPosition(10, false), standbyPosition(0, true));
  });

  it.each([
    { seconds: 0.5, phase: 'reading' }, { seconds: 1.5, phase: 'plunge' }, { seconds: 2.0, phase: 'tunnel' },
    { seconds: 3.0, phase: 'compile' }, { seconds: 3.8, phase: 'release' },
  ])('the dive is in its $phase phase at $seconds s', ({ seconds, phase }) => {
    expect(divePhaseAt(seconds).phase).toBe(phase);
  });

  const now = 10 * FULL_INTRO_AFTER_MS;
  it.each([
    { moving: false, signingIn: true, home: true, last: 0, intro: 'none' },
    { moving: true, signingIn: true, home: false, last: now, intro: 'dive' },
    { moving: true, signingIn: false, home: false, last: 0, intro: 'none' },
    { moving: true, signingIn: false, home: true, last: now - FULL_INTRO_AFTER_MS - 1, intro: 'full' },
    { moving: true, signingIn: false, home: true, last: now - FULL_INTRO_AFTER_MS, intro: 'short' },
    { moving: true, signingIn: false, home: true, last: 0, intro: 'full' },
  ])('first arrival chooses $intro', ({ moving, signingIn, home, last, intro }) => {
    expect(chooseIntro({ moving, signingIn, firstPlaceIsHome: home, lastIntroAt: last, now })).toBe(intro);
  });
});

