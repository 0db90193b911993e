import { planFlight, flightFrame, FLIGHT_FORM_AT, type FlightPlan } from './camera-flight';
import { DIVE, divePhaseAt, dollyIntroFrame, standbyPosition, STANDBY_TARGET, type DivePhase } from './intro-timeline';
import {
  add, distance, easeQuartOut, forwardOf, lerp3, quatAngle, quatLookAt, scale, type Pose, type Vec3,
} from './vector-math';

/** What the engine needs to know about a place of the shell. */
export interface TesseractPlace {
  /** Identity of the place's 3D slot ("home", "shelf/board", "room/papers"…). */
  readonly slot: string;
  readonly kind: 'home' | 'shelf' | 'room';
  /** Corridor index 0..5, or 6 for the Núcleo. */
  readonly arm: number;
  /** Shelf position in its corridor (0 at home). */
  readonly index: number;
  /** The point the camera looks at. */
  readonly position: Vec3;
  readonly pose: Pose;
}

export interface RectLike {
  readonly left: number;
  readonly top: number;
  readonly width: number;
  readonly height: number;
}

export interface DirectorEvents {
  arrived(place: TesseractPlace): void;
  /** The target's panel should assemble now. */
  formPanel(): void;
  /** The current panel leaves (animated) and its slot unforms. */
  dissolvePanel(animated: boolean): void;
  /** The dive has ended. */
  entered(): void;
  /** The full intro's opening burst. */
  burst(): void;
}

type Mode =
  | { kind: 'idle' }
  | { kind: 'flight'; plan: FlightPlan; elapsed: number; formed: boolean }
  | { kind: 'intro'; intro: 'full' | 'short'; elapsed: number; formed: boolean }
  | { kind: 'standby'; seconds: number }
  | { kind: 'dive'; elapsed: number; ready: boolean; rect: RectLike; start: Pose; readEnd: Vec3 | null; formed: boolean };

export interface DirectorFrame {
  readonly pose: Pose;
  readonly fovBoost: number;
  readonly slide: number;
  readonly travel: number;
  readonly reveal: number;
  /** 0 during flights and intros, 0.45 at the Núcleo, 1 on shelves and rooms. */
  readonly calm: number;
  readonly intro: { readonly kind: 'full' | 'short' | 'dive' | 'standby'; readonly t: number } | null;
  readonly dive: { readonly phase: DivePhase; readonly t: number; readonly seconds: number; readonly rect: RectLike } | null;
}

const DIVE_READING_SLOWDOWN = 0.25;

/** Same slot at the same pose: a shelf that moved (its corridor's list changed) is a new target. */
function samePlace(a: TesseractPlace, b: TesseractPlace): boolean {
  return a.slot === b.slot && distance(a.pose.position, b.pose.position) < 1e-6 && quatAngle(a.pose.quaternion, b.pose.quaternion) < 1e-6;
}

/**
 * Moves the camera between places: flights, jumps, intros, the standby orbit and the dive.
 * Pure state machine: the engine feeds it time and draws what it returns.
 */
export class CameraDirector {
  private mode: Mode = { kind: 'idle' };
  private pose: Pose;
  private place: TesseractPlace | null = null;
  private panelShown = false;
  moving = true;
  /** Without 3D rendering every move is instant and the dive is declined. */
  instantMoves = false;
  /** Longest flight, ms (lighter scenes keep moves short); null keeps the designed durations. */
  maxFlightMs: number | null = null;

  constructor(
    private readonly events: DirectorEvents,
    home: Pose,
    private readonly random: () => number = Math.random,
  ) {
    this.pose = home;
  }

  get target(): TesseractPlace | null {
    return this.place;
  }

  /** The camera pose before parallax, sway and drag. */
  get currentPose(): Pose {
    return this.pose;
  }

  get flying(): boolean {
    return this.mode.kind === 'flight' || this.mode.kind === 'intro' || this.mode.kind === 'dive';
  }

  get introRunning(): boolean {
    return this.mode.kind === 'intro' || this.mode.kind === 'dive';
  }

  private get animate(): boolean {
    return this.moving && !this.instantMoves;
  }

  private formOnce(): void {
    if (this.panelShown) return;
    this.panelShown = true;
    this.events.formPanel();
  }

  private arrive(): void {
    this.mode = { kind: 'idle' };
    if (!this.place) return;
    this.pose = this.place.pose;
    this.formOnce();
    this.events.arrived(this.place);
  }

  go(place: TesseractPlace, options: { instant?: boolean } = {}): void {
    const instant = options.instant === true;
    if (this.place && samePlace(place, this.place) && this.mode.kind !== 'flight') {
      this.place = place;
      if (this.mode.kind === 'idle') this.formOnce();
      return;
    }
    if (this.panelShown) this.events.dissolvePanel(this.animate && !instant);
    this.panelShown = false;
    this.place = place;
    const mode = this.mode;
    if (!this.animate || instant || mode.kind === 'intro' || mode.kind === 'standby' || mode.kind === 'dive') {
      if (mode.kind === 'intro' && place.kind !== 'home') this.mode = { kind: 'idle' };
      if (this.mode.kind !== 'idle' && this.mode.kind !== 'flight') return;
      this.arrive();
      return;
    }
    const plan = planFlight(this.pose, place.pose, this.random);
    const durationMs = Math.min(plan.durationMs, this.maxFlightMs ?? Infinity);
    this.mode = { kind: 'flight', plan: { ...plan, durationMs }, elapsed: 0, formed: false };
  }

  startIntro(kind: 'full' | 'short' | 'dive' | 'none'): void {
    if (kind === 'dive' && this.mode.kind === 'dive') {
      this.mode.ready = true;
      return;
    }
    if ((kind === 'full' || kind === 'short') && this.animate && this.place) {
      this.panelShown = false;
      this.mode = { kind: 'intro', intro: kind, elapsed: 0, formed: false };
      if (kind === 'full') this.events.burst();
      return;
    }
    this.arrive();
  }

  skipIntro(): void {
    const mode = this.mode;
    if (mode.kind === 'intro') this.arrive();
    else if (mode.kind === 'dive' && mode.ready) this.endDive();
  }

  standby(): void {
    if (this.panelShown) this.events.dissolvePanel(false);
    this.panelShown = false;
    this.mode = { kind: 'standby', seconds: 0 };
  }

  capture(rect: RectLike): boolean {
    if (!this.animate) return false;
    this.mode = { kind: 'dive', elapsed: 0, ready: false, rect, start: this.pose, readEnd: null, formed: false };
    return true;
  }

  setMoving(moving: boolean): void {
    this.moving = moving;
    if (moving) return;
    if (this.mode.kind === 'flight' || this.mode.kind === 'intro') this.arrive();
    else if (this.mode.kind === 'dive' && this.mode.ready) this.endDive();
  }

  private endDive(): void {
    this.arrive();
    this.events.entered();
  }

  /** Advances by `dt` seconds (already capped by the caller) and returns the camera state. */
  advance(dt: number): DirectorFrame {
    const still = { fovBoost: 0, slide: 0, travel: 0, reveal: Infinity, intro: null, dive: null };
    const mode = this.mode;
    switch (mode.kind) {
      case 'idle':
        return { ...still, pose: this.pose, calm: this.calmAtPlace() };
      case 'flight': {
        mode.elapsed += dt * 1000;
        const t = Math.min(1, mode.elapsed / mode.plan.durationMs);
        const frame = flightFrame(mode.plan, t);
        this.pose = frame.pose;
        if (t >= FLIGHT_FORM_AT && !mode.formed) {
          mode.formed = true;
          this.formOnce();
        }
        if (t >= 1) this.arrive();
        return { ...still, pose: frame.pose, fovBoost: frame.fovBoost, slide: frame.slide, calm: 0 };
      }
      case 'intro': {
        const place = this.place!;
        mode.elapsed += dt * 1000;
        const duration = mode.intro === 'full' ? 2900 : 1150;
        const t = Math.min(1, mode.elapsed / duration);
        const frame = dollyIntroFrame(mode.intro, place.pose, t);
        this.pose = frame.pose;
        if (frame.formPanel && !mode.formed) {
          mode.formed = true;
          this.formOnce();
        }
        if (t >= 1) this.arrive();
        return {
          ...still, pose: frame.pose, travel: frame.travel, reveal: frame.reveal, calm: 0,
          intro: { kind: mode.intro, t },
        };
      }
      case 'standby': {
        mode.seconds += dt;
        const position = standbyPosition(mode.seconds, this.moving);
        this.pose = { position, quaternion: quatLookAt(position, STANDBY_TARGET) };
        return { ...still, pose: this.pose, calm: 0.45, intro: { kind: 'standby', t: 0 } };
      }
      case 'dive':
        return this.advanceDive(mode, dt);
    }
  }

  private advanceDive(mode: Extract<Mode, { kind: 'dive' }>, dt: number): DirectorFrame {
    const readingEnd = DIVE.reading;
    mode.elapsed = mode.ready ? mode.elapsed + dt : Math.min(readingEnd, mode.elapsed + dt);
    const { phase, t } = divePhaseAt(mode.elapsed);
    let pose: Pose;
    let fovBoost = 0;
    if (phase === 'reading') {
      const position = lerp3(mode.start.position, STANDBY_TARGET, DIVE_READING_SLOWDOWN * t * t);
      pose = { position, quaternion: quatLookAt(position, STANDBY_TARGET) };
    } else if (phase === 'plunge') {
      mode.readEnd ??= lerp3(mode.start.position, STANDBY_TARGET, DIVE_READING_SLOWDOWN);
      const position = lerp3(mode.readEnd, STANDBY_TARGET, 0.92 * t * t * t);
      pose = { position, quaternion: quatLookAt(position, STANDBY_TARGET) };
      fovBoost = 20 * t * t;
    } else {
      const end = this.place?.pose ?? this.pose;
      const landing = (mode.elapsed - DIVE.reading - DIVE.plunge) / (DIVE.tunnel + DIVE.compile);
      const back = scale(forwardOf(end.quaternion), -40 * (1 - easeQuartOut(Math.min(1, landing))));
      pose = { position: add(end.position, back), quaternion: end.quaternion };
      fovBoost = phase === 'tunnel' ? 20 * (1 - t) : 0;
      if (phase === 'compile' && t >= DIVE.panelFormsAt && !mode.formed) {
        mode.formed = true;
        this.formOnce();
      }
    }
    this.pose = pose;
    if (phase === 'release') {
      this.endDive();
    }
    const introT = Math.min(1, mode.elapsed / DIVE.total);
    return {
      pose, fovBoost, slide: 0, travel: phase === 'plunge' || phase === 'tunnel' ? 1 : 0, reveal: Infinity, calm: 0,
      intro: { kind: 'dive', t: introT },
      dive: { phase, t, seconds: mode.elapsed, rect: mode.rect },
    };
  }

  private calmAtPlace(): number {
    if (!this.place) return 0.45;
    return this.place.kind === 'home' ? 0.45 : 1;
  }
}
