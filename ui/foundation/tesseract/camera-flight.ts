import {
  add, clamp, distance, easeCubicInOut, lerp3, quatAngle, scale, slerp, smoothstep,
  type Pose, type Vec3,
} from './vector-math';

/** Orientation changes above this count as a turn: the path then bends past the Núcleo. */
const TURN_THRESHOLD = 0.05;

export interface FlightPlan {
  readonly from: Pose;
  readonly to: Pose;
  readonly durationMs: number;
  readonly turns: boolean;
  /** Bézier control points, present when the flight turns. */
  readonly controls: readonly [Vec3, Vec3] | null;
  /** How far strings slide during this flight, in cells. */
  readonly slide: number;
}

export interface FlightFrame {
  readonly pose: Pose;
  /** Extra vertical field of view, degrees. */
  readonly fovBoost: number;
  /** Slide of the strings, in cells, at this moment. */
  readonly slide: number;
}

export function planFlight(from: Pose, to: Pose, random: () => number = Math.random): FlightPlan {
  const angle = quatAngle(from.quaternion, to.quaternion);
  const dist = distance(from.position, to.position);
  const durationMs = clamp(620 + 16 * dist + 240 * angle, 700, 1650);
  const turns = angle > TURN_THRESHOLD;
  const controls: readonly [Vec3, Vec3] | null = turns
    ? [scale(from.position, 0.15), scale(to.position, 0.15)]
    : null;
  return { from, to, durationMs, turns, controls, slide: turns ? 0.4 : random() * 0.22 };
}

function cubicBezier(p0: Vec3, p1: Vec3, p2: Vec3, p3: Vec3, t: number): Vec3 {
  const s = 1 - t;
  return add(
    add(scale(p0, s * s * s), scale(p1, 3 * s * s * t)),
    add(scale(p2, 3 * s * t * t), scale(p3, t * t * t)),
  );
}

/** Camera state at progress `t` (0..1) of a flight. */
export function flightFrame(plan: FlightPlan, t: number): FlightFrame {
  const k = clamp(t, 0, 1);
  const eased = easeCubicInOut(k);
  const position = plan.controls
    ? cubicBezier(plan.from.position, plan.controls[0], plan.controls[1], plan.to.position, eased)
    : lerp3(plan.from.position, plan.to.position, eased);
  const quaternion = slerp(plan.from.quaternion, plan.to.quaternion, easeCubicInOut(smoothstep(0.1, 0.9, k)));
  const wave = Math.sin(Math.PI * k) ** 2;
  return { pose: { position, quaternion }, fovBoost: (plan.turns ? 9 : 5) * wave, slide: plan.slide * wave };
}

/** The target panel starts forming at this share of the flight. */
export const FLIGHT_FORM_AT = 0.8;
