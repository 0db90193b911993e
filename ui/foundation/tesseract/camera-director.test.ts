import { CameraDirector, type DirectorEvents, type TesseractPlace } from './camera-director';
import { corridorPose, HOME_POSE, shelfPoint } from './camera-poses';
import { DIVE } from './intro-timeline';
import { quatAngle, type Pose } from './vector-math';

const HOME: TesseractPlace = { slot: 'home', kind: 'home', arm: 6, index: 0, position: [0, 0, 0], pose: HOME_POSE };
const shelf = (arm: number, index: number): TesseractPlace => {
  const point = shelfPoint(arm, index);
  return { slot: `shelf/${arm}/${index}`, kind: 'shelf', arm, index, position: point, pose: corridorPose(arm, point) };
};

function setUp(options: { moving?: boolean; instantMoves?: boolean } = {}) {
  const log: string[] = [];
  const events: DirectorEvents = {
    arrived: (p) => log.push(`arrived ${p.slot}`),
    formPanel: () => log.push('form'),
    dissolvePanel: (animated) => log.push(animated ? 'dissolve' : 'unform'),
    entered: () => log.push('entered'),
    burst: () => log.push('burst'),
  };
  const director = new CameraDirector(events, HOME_POSE, () => 0.5);
  director.moving = options.moving ?? true;
  director.instantMoves = options.instantMoves ?? false;
  /** Advances in 50 ms frames, as the capped frame step does. */
  const run = (seconds: number) => {
    for (let t = 0; t < seconds - 1e-9; t += 0.05) director.advance(0.05);
  };
  return { director, log, run };
}

const samePose = (a: Pose, b: Pose) => {
  a.position.forEach((v, i) => expect(v).toBeCloseTo(b.position[i], 6));
  expect(quatAngle(a.quaternion, b.quaternion)).toBeLessThan(1e-6);
};

describe('camera director', () => {
  it('flies to a shelf, forms its panel at 80% and reports arrival on its pose', () => {
    const { director, log, run } = setUp();
    director.go(HOME, { instant: true });
    director.go(shelf(2, 0));
    expect(director.flying).toBe(true);
    expect(log).toEqual(['form', 'arrived home', 'dissolve']);
    run(1.0); // of about 1.19 s
    expect(log.at(-1)).toBe('form');
    run(0.25);
    expect(director.flying).toBe(false);
    expect(log.at(-1)).toBe('arrived shelf/2/0');
    samePose(director.currentPose, shelf(2, 0).pose);
  });

  it.each([
    { name: 'motion off', moving: false, instantMoves: false },
    { name: 'no 3D rendering', moving: true, instantMoves: true },
  ])('with $name every go is a jump reported at once, and the dive is declined', ({ moving, instantMoves }) => {
    const { director, log } = setUp({ moving, instantMoves });
    director.go(HOME, { instant: true });
    director.go(shelf(1, 0));
    expect(director.flying).toBe(false);
    expect(log).toEqual(['form', 'arrived home', 'unform', 'form', 'arrived shelf/1/0']);
    samePose(director.currentPose, shelf(1, 0).pose);
    expect(director.capture({ left: 0, top: 0, width: 10, height: 10 })).toBe(false);
  });

  it('a go to a shelf during the full intro ends the intro and jumps there', () => {
    const { director, log, run } = setUp();
    director.standby();
    director.go(HOME, { instant: true });
    director.startIntro('full');
    run(1);
    expect(director.flying).toBe(true);
    director.go(shelf(0, 1));
    expect(director.flying).toBe(false);
    expect(log).toEqual(['burst', 'form', 'arrived shelf/0/1']);
    samePose(director.currentPose, shelf(0, 1).pose);
  });

  it('an intro towards the Núcleo keeps carrying the camera when asked to go home again', () => {
    const { director, log, run } = setUp();
    director.go(HOME, { instant: true });
    director.startIntro('short');
    director.go(HOME);
    expect(director.flying).toBe(true);
    run(1.2);
    expect(log).toEqual(['form', 'arrived home', 'form', 'arrived home']);
  });

  it('going to the current place only makes sure its panel is formed; the same shelf moved is flown to', () => {
    const { director, log } = setUp();
    director.go(shelf(2, 1), { instant: true });
    director.go(shelf(2, 1));
    expect(log).toEqual(['form', 'arrived shelf/2/1']);
    // The corridor's list changed and the shelf now stands one place further.
    director.go({ ...shelf(2, 2), slot: 'shelf/2/1' });
    expect(director.flying).toBe(true);
  });

  it('motion off ends a running flight at its target', () => {
    const { director, log, run } = setUp();
    director.go(HOME, { instant: true });
    director.go(shelf(4, 2));
    run(0.2);
    director.setMoving(false);
    expect(director.flying).toBe(false);
    expect(log.at(-1)).toBe('arrived shelf/4/2');
    samePose(director.currentPose, shelf(4, 2).pose);
  });

  it('the dive waits at the end of its reading until sign-in succeeds, then lands and enters', () => {
    const { director, log, run } = setUp();
    director.standby();
    expect(director.capture({ left: 10, top: 10, width: 300, height: 200 })).toBe(true);
    director.go(shelf(2, 0), { instant: true });
    run(3);
    expect(director.flying).toBe(true);
    expect(log).toEqual([]);
    director.skipIntro(); // not ready yet: ignored
    director.startIntro('dive');
    run(DIVE.total - DIVE.reading - 0.1);
    expect(log).toEqual(['form']);
    run(0.2);
    expect(log).toEqual(['form', 'arrived shelf/2/0', 'entered']);
    samePose(director.currentPose, shelf(2, 0).pose);
  });
});
