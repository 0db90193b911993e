import { add, easeQuartOut, forwardOf, scale, type Pose, type Vec3 } from './vector-math';

export type IntroKind = 'full' | 'short' | 'dive' | 'none';

export interface IntroFrame {
  readonly pose: Pose;
  /** Radius around the origin inside which items are drawn; Infinity when all is shown. */
  readonly reveal: number;
  /** 0..1: opens the aperture and speeds up the effects. */
  readonly travel: number;
  /** True once the panel should form. */
  readonly formPanel: boolean;
}

interface DollyIntro {
  readonly durationMs: number;
  readonly backDistance: number;
  readonly reveal: (t: number) => number;
  readonly travel: (t: number) => number;
}

export const DOLLY_INTROS: Readonly<Record<'full' | 'short', DollyIntro>> = {
  full: {
    durationMs: 2900,
    backDistance: 74,
    reveal: (t) => (t < 0.2 ? 0 : 240 * ((t - 0.2) / 0.8) ** 1.7),
    travel: (t) => Math.sin(Math.PI * Math.min(1, 1.2 * t)) * 0.8,
  },
  short: {
    durationMs: 1150,
    backDistance: 20,
    reveal: (t) => 26 + 240 * t ** 1.4,
    travel: () => 0,
  },
};

const FORM_AT = 0.78;

/** Frame of a full or short intro at progress t (0..1), dollying in to `end`. */
export function dollyIntroFrame(kind: 'full' | 'short', end: Pose, t: number): IntroFrame {
  const intro = DOLLY_INTROS[kind];
  const back = scale(forwardOf(end.quaternion), -intro.backDistance * (1 - easeQuartOut(t)));
  return {
    pose: { position: add(end.position, back), quaternion: end.quaternion },
    reveal: t >= 1 ? Infinity : intro.reveal(t),
    travel: intro.travel(t),
    formPanel: t > FORM_AT,
  };
}

export const STANDBY_TARGET: Vec3 = [0, -2, 0];

/** Signed-out orbit position after `seconds` of orbit; with motion off it holds its first angle. */
export function standbyPosition(seconds: number, moving: boolean): Vec3 {
  const j = moving ? 0.55 + 0.045 * seconds : 0.55;
  const bob = moving ? 4 * Math.sin(0.12 * seconds) : 0;
  return [Math.sin(j) * 46, 14 + bob, Math.cos(j) * 78];
}

/** Dive phases, seconds. */
export const DIVE = {
  reading: 1.15,
  plunge: 0.75,
  tunnel: 0.3,
  compile: 1.6,
  total: 3.8,
  panelFormsAt: 0.72,
} as const;

export type DivePhase = 'reading' | 'plunge' | 'tunnel' | 'compile' | 'release';

/** Phase and progress within it at `seconds` since the dive's reading began. */
export function divePhaseAt(seconds: number): { phase: DivePhase; t: number } {
  let start = 0;
  for (const phase of ['reading', 'plunge', 'tunnel', 'compile'] as const) {
    const end = start + DIVE[phase];
    // Boundaries compared with a tolerance so the sum of the phases lands exactly on the total.
    if (seconds < end - 1e-9) return { phase, t: Math.max(0, (seconds - start) / DIVE[phase]) };
    start = end;
  }
  return { phase: 'release', t: 1 };
}
