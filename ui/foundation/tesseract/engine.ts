import * as THREE from 'three';
import { AmbientFlow } from './ambient-flow';
import { HOME_POSE } from './camera-poses';
import { CameraDirector, type DirectorFrame, type RectLike, type TesseractPlace } from './camera-director';
import {
  CELL, CORRIDORS, DEFAULT_CORRIDOR_DENSITY, isCompactWidth, NUCLEO_ARM, type CorridorDensity,
} from './corridors';
import { EffectsLayer, FORMED_AFTER_MS, type ScreenPoint } from './effects-layer';
import { effectsPixelRatio, initialPixelRatio } from './pixel-ratio';
import { FrameLoop, type FrameNeed } from './frame-loop';
import { drawGlyphAtlas } from './glyph-atlas';
import { samplePanel } from './panel-sampling';
import { PointerInput } from './pointer-input';
import { STANDBY_TARGET, type IntroKind } from './intro-timeline';
import { generateScene, generateSceneInSlices, type TesseractScene } from './scene-generation';
import { isSoftwareRenderer, SceneLadder, SOFTWARE_START, type SceneLevel } from './scene-ladder';
import {
  projectPoint, SceneRenderer, type DiveDrawing, type SceneColours,
} from './scene-renderer';
import { SlotLayer, type SlotSpec } from './slot-layer';
import {
  add, clamp, cross, dot, forwardOf, quatLookAt, rotate, scale, sub, type Pose, type Quat, type Vec3,
} from './vector-math';
import { STEP_THRESHOLD } from './wheel-steps';
import './tesseract.css';

export type { TesseractPlace } from './camera-director';
export type { SceneColours } from './scene-renderer';
export type { SlotSpec } from './slot-layer';

export interface TesseractEngineOptions {
  /** Multiplies the number of strings per corridor. */
  readonly density?: CorridorDensity;
  /** Wheel travel that makes one step (180). */
  readonly stepThreshold?: number;
  /** The camera reached `place` (after a flight, a jump or an intro). */
  arrived(place: TesseractPlace): void;
  /** Wheel or swipe step: the next (+1) or previous (−1) shelf. */
  step(direction: 1 | -1): void;
  /** The sign-in dive has ended. */
  entered(): void;
  /** Step the scene down on slow machines (default true). */
  readonly adapt?: boolean;
  /** Start with the full scene and never step down: the person asked for it. */
  readonly fullScene?: boolean;
  /** The host knows 3D is rasterised in software here, before any WebGL context is made. */
  readonly software3d?: boolean;
  /** The scene, when built beforehand (see `buildScene`); otherwise the engine builds it. */
  readonly scene?: TesseractScene;
}

/** Builds the scene for a container in slices, so the page stays responsive while it is built. */
export function buildScene(container: HTMLElement, density: CorridorDensity = DEFAULT_CORRIDOR_DENSITY): Promise<TesseractScene> {
  const compact = isCompactWidth(container.clientWidth || window.innerWidth);
  return generateSceneInSlices({ compact, density }, () => new Promise((resolve) => setTimeout(resolve, 0)));
}

/** The tesseract scene and camera. One per shell; the shell decides where to go, the engine moves and draws. */
export interface TesseractEngine {
  /** Where the shell renders the focused page. */
  readonly focusLayer: HTMLElement;
  setAccent(colours: SceneColours): void;
  addSlot(id: string, spec: SlotSpec): HTMLElement;
  updateSlot(id: string, spec: Partial<SlotSpec>): void;
  removeSlot(id: string): void;
  go(place: TesseractPlace, options?: { instant?: boolean }): void;
  /** The last place sent with `go`. */
  readonly target: TesseractPlace | null;
  /** A flight or intro is running. */
  readonly flying: boolean;
  /** The camera pose before pointer parallax, sway and drag. */
  readonly pose: Pose;
  startIntro(kind: IntroKind): void;
  skipIntro(): void;
  /** Signed-out orbit. */
  standby(): void;
  /** Starts the sign-in dive over the panel's rectangle; false when it cannot run. */
  capture(rect: RectLike): boolean;
  /** Brightness factor per corridor (six values, 0.12 for closed corridors). */
  setArmFade(factors: readonly number[]): void;
  setVivid(vivid: boolean): void;
  setMoving(moving: boolean): void;
  /** False when 3D rendering could not start and the static background is shown. */
  readonly has3d: boolean;
  /** Draw calls of the last frame (0 without 3D). */
  readonly drawCalls: number;
  /** How far the scene stepped down for this machine (0: the full scene). */
  readonly lightness: number;
  /** Calls `listener` once the scene is lighter than the full one (at once when it already is). */
  onLighter(listener: () => void): () => void;
  /** The way back from a lighter scene: the full scene, kept from now on. */
  keepFullScene(): void;
  dispose(): void;
}

const BASE_FOV = 58;
const PARALLAX: readonly [number, number] = [1.3, 0.85];
const QUIET_SOFT: Vec3 = [0.5, 0.55, 0.6];
const QUIET_FULL: Vec3 = [0.22, 0.22, 0.3];

/** Eases towards a target and lands on it once close, so a settled value stops asking for frames. */
const ease = (value: number, target: number, rate: number, dt: number) => {
  const next = value + (target - value) * (1 - Math.exp(-rate * dt));
  return Math.abs(next - target) < 0.002 ? target : next;
};
/** Longest motion step of one frame: short on capable machines, longer on lighter scenes so moves keep their pace. */
const MOTION_STEP = 0.05;
const LIGHT_MOTION_STEP = 0.25;
const AMBIENT_STEP = 0.5;
/** Lighter scenes shorten flights so a move ends within a second. */
const LIGHT_FLIGHT_MS = 900;

function element<K extends keyof HTMLElementTagNameMap>(tag: K, className: string, parent: HTMLElement) {
  const el = document.createElement(tag);
  el.className = className;
  parent.appendChild(el);
  return el;
}

function diveDrawing(dive: NonNullable<DirectorFrame['dive']>): DiveDrawing {
  const { phase, t, seconds, rect } = dive;
  const panel = seconds < 1.6 ? rect : null;
  switch (phase) {
    case 'reading':
      return { convert: t, scramble: 1, rain: t, zoom: 1, tunnel: 0, opening: 0, compile: -1, panel, panelTime: seconds };
    case 'plunge':
      return { convert: 1, scramble: 1, rain: 1, zoom: 1 + 6 * t * t * t, tunnel: t, opening: 0, compile: -1, panel, panelTime: seconds };
    case 'tunnel':
      return { convert: 1, scramble: 1 - 0.3 * t, rain: 1, zoom: 7 - 6 * t, tunnel: 1 - t, opening: 0.3 * t, compile: -1, panel: null, panelTime: seconds };
    default:
      return { convert: 1, scramble: 0.7 * (1 - t), rain: 1 - t, zoom: 1, tunnel: 0, opening: 0.3 + 1.2 * t, compile: t, panel: null, panelTime: seconds };
  }
}


export function createTesseractEngine(container: HTMLElement, options: TesseractEngineOptions): TesseractEngine {
  const scene = options.scene ?? generateScene({
    compact: isCompactWidth(container.clientWidth || window.innerWidth),
    density: options.density ?? DEFAULT_CORRIDOR_DENSITY,
  });
  const { compact } = scene;
  container.classList.add('tesseract-stage');
  let canvas = element('canvas', 'tesseract-canvas', container);
  canvas.setAttribute('aria-hidden', 'true');
  const slots = new SlotLayer(container);
  const effectsCanvas = element('canvas', 'tesseract-effects', container);
  effectsCanvas.setAttribute('aria-hidden', 'true');
  const focusLayer = element('div', 'tesseract-focus-layer', container);
  focusLayer.dataset.formed = 'false';
  // The page precedes the slots in the document so that Tab reaches it first; z-index does the stacking.
  container.insertBefore(focusLayer, container.querySelector('.tesseract-slots'));

  const camera = new THREE.PerspectiveCamera(BASE_FOV, 1, 0.1, 600);
  const adapt = options.adapt !== false && !options.fullScene;
  // Known in advance, a software rasteriser never gets a context: the memory its shaders and
  // buffers take is not given back when the context is let go.
  const softwareKnown = adapt && options.software3d === true;
  let renderer = softwareKnown ? null : SceneRenderer.create(canvas, scene, drawGlyphAtlas(), camera);
  const webGlMissing = !softwareKnown && !renderer;
  const effects = new EffectsLayer(effectsCanvas);
  const ambient = new AmbientFlow(compact ? 280 : 760, compact ? 70 : 150);
  const devicePixelRatio = initialPixelRatio(window.devicePixelRatio, compact);
  const software = softwareKnown || (adapt && renderer !== null && isSoftwareRenderer(renderer.rendererName));
  const ladder = new SceneLadder(software ? SOFTWARE_START : 0);
  if (!adapt) ladder.hold();
  const lighterListeners = new Set<() => void>();

  let userMoving = true;
  let calmTheme = document.documentElement.dataset.theme === 'calmo';
  let vividWanted = false;
  let armFade = [1, 1, 1, 1, 1, 1, 1, 1];
  let colours: SceneColours | null = null;
  let width = 1;
  let height = 1;
  let sceneTime = 0;
  let formedAt: number | null = null;
  let panelFormed = false;
  let calm = 0.45;
  let vivid = 0;
  let quiet = 0;
  let standbyRunning = false;
  let parallax: [number, number] = [0, 0];
  let swayClock = 0;
  let lastDrawCalls = 0;
  let diveWasRunning = false;
  let lastNeed: FrameNeed = 'still';
  const moving = () => userMoving && !calmTheme;
  /** The 3D scene is drawn: it could start, the ladder has not gone down to the still background, and the theme shows it. */
  const drawing = () => renderer !== null && !calmTheme;

  const randomScenePoint = (): ScreenPoint | null => {
    const seg = scene.segments;
    const i = Math.floor(Math.random() * seg.count) * seg.stride;
    const d = seg.data;
    const snap = d[i + 13] > 0.5 ? snapOffset() : [0, 0, 0];
    return projectPoint(camera, [d[i] + snap[0], d[i + 1] + snap[1], d[i + 2] + snap[2]], width, height);
  };

  const focusedPanel = (): Element | null =>
    focusLayer.querySelector('[data-tesseract-panel]') ?? focusLayer.firstElementChild;

  const setFormed = (formed: boolean) => {
    panelFormed = formed;
    formedAt = null;
    focusLayer.dataset.formed = String(formed);
  };

  const director = new CameraDirector(
    {
      arrived: (place) => options.arrived(place),
      formPanel: () => {
        const panel = focusedPanel();
        if (!moving() || !panel) {
          // Formed at once, with no tiles flying in: the page shows at once too, without the fade
          // that follows the tiles.
          focusLayer.dataset.formedAtOnce = 'true';
          setFormed(true);
          return;
        }
        delete focusLayer.dataset.formedAtOnce;
        const now = performance.now();
        effects.form(samplePanel(panel, compact), randomScenePoint, now);
        formedAt = now + FORMED_AFTER_MS;
        focusLayer.dataset.formed = 'forming';
      },
      dissolvePanel: (animated) => {
        const panel = focusedPanel();
        if (animated && panel) effects.dissolve(samplePanel(panel, compact), performance.now());
        setFormed(false);
      },
      entered: () => options.entered(),
      burst: () => effects.openingBurst(projectPoint(camera, [0, 0, 0], width, height), performance.now()),
    },
    HOME_POSE,
  );

  const snapOffset = (): Vec3 => [
    Math.round(camera.position.x / CELL) * CELL,
    Math.round(camera.position.y / CELL) * CELL,
    Math.round(camera.position.z / CELL) * CELL,
  ];

  const pixelRatio = () => Math.min(devicePixelRatio, ladder.level.pixelRatio);

  /** Puts the ladder's current level into effect. */
  function applyLevel(level: SceneLevel) {
    if (level.still && renderer) {
      renderer.dispose();
      renderer = null;
    } else if (!level.still && !renderer && !container.classList.contains('tesseract-stage--no3d')) {
      // Back from the still background: a fresh canvas, since the old context was let go.
      const fresh = document.createElement('canvas');
      fresh.className = canvas.className;
      fresh.setAttribute('aria-hidden', 'true');
      canvas.replaceWith(fresh);
      canvas = fresh;
      renderer = SceneRenderer.create(canvas, scene, drawGlyphAtlas(), camera);
      if (renderer && colours) renderer.setColours(colours);
    }
    renderer?.setLevel(level.items, level.glyphs);
    renderer?.resize(width, height, pixelRatio());
    container.classList.toggle('tesseract-stage--static', !renderer);
    director.instantMoves = !renderer;
    director.maxFlightMs = ladder.step > 0 ? LIGHT_FLIGHT_MS : null;
    if (ladder.step > 0) for (const listener of lighterListeners) listener();
  }

  function resize() {
    width = Math.max(1, container.clientWidth);
    height = Math.max(1, container.clientHeight);
    camera.aspect = width / height;
    camera.updateProjectionMatrix();
    renderer?.resize(width, height, pixelRatio());
    effects.resize(width, height, effectsPixelRatio(window.devicePixelRatio, width));
    slots.resize(width, height, BASE_FOV);
    loop.invalidate();
  }

  /** Applies parallax, sway and drag to the director's pose and places the camera. */
  function placeCamera(frame: DirectorFrame, dt: number) {
    const base = frame.pose;
    const forward = forwardOf(base.quaternion);
    const up = rotate(base.quaternion, [0, 1, 0]);
    const right = cross(forward, up);
    const place = director.target;
    const aim = standbyRunning || frame.dive ? STANDBY_TARGET : place?.position ?? [0, 0, 0];
    const distance = clamp(dot(sub(aim, base.position), forward), 4, 220);
    const lookPoint = add(base.position, scale(forward, distance));
    let offset: Vec3 = [0, 0, 0];
    if (moving()) {
      const shrink = input.overPanel ? 0.3 : 1;
      parallax = [
        ease(parallax[0], input.pointer[0] * PARALLAX[0] * shrink, 3, dt),
        ease(parallax[1], -input.pointer[1] * PARALLAX[1] * shrink, 3, dt),
      ];
      swayClock += dt;
      const s = swayClock;
      offset = add(
        add(scale(right, parallax[0] + 0.16 * Math.sin(0.21 * s)), scale(up, parallax[1] + 0.12 * Math.sin(0.17 * s))),
        scale(forward, 0.14 * Math.sin(0.13 * s)),
      );
    }
    const position = add(base.position, offset);
    let quaternion: Quat = quatLookAt(position, lookPoint, up);
    const { drag } = input;
    if (drag.yaw !== 0 || drag.pitch !== 0) {
      const q = new THREE.Quaternion(...quaternion)
        .multiply(new THREE.Quaternion().setFromAxisAngle(new THREE.Vector3(0, 1, 0), drag.yaw))
        .multiply(new THREE.Quaternion().setFromAxisAngle(new THREE.Vector3(1, 0, 0), drag.pitch));
      quaternion = [q.x, q.y, q.z, q.w];
    }
    camera.position.set(...position);
    camera.quaternion.set(...quaternion);
    camera.fov = BASE_FOV + frame.fovBoost;
    camera.updateProjectionMatrix();
    camera.updateMatrixWorld();
    return distance;
  }

  function quietRect(): [number, number, number, number] | null {
    const panel = focusedPanel();
    if (!panel) return null;
    const r = panel.getBoundingClientRect();
    const c = container.getBoundingClientRect();
    if (r.width < 1 || r.height < 1) return null;
    return [r.left - c.left, r.top - c.top, r.right - c.left, r.bottom - c.top];
  }

  /**
   * One frame: advances the camera, places the slots and, unless the scene is hidden by the theme
   * or could not start, draws it and the effects. Returns what the next frame is needed for.
   */
  function drawFrame(now: number, realDt: number): FrameNeed {
    // A move that starts after a pause begins at its start; lighter scenes take longer steps so moves keep their pace.
    const motionStep = lastNeed === 'continuous' ? (ladder.step > 0 ? LIGHT_MOTION_STEP : MOTION_STEP) : 1 / 60;
    const dt = Math.min(realDt, director.flying ? motionStep : AMBIENT_STEP);
    const slowDt = Math.min(realDt, AMBIENT_STEP);

    const frame = director.advance(dt);
    if (diveWasRunning && !frame.dive) renderer?.releaseCodePass();
    diveWasRunning = frame.dive !== null;
    if (formedAt !== null && now >= formedAt) setFormed(true);
    const relaxing = input.relax(slowDt);

    const ambientMotion = moving();
    if (ambientMotion || director.flying) sceneTime += dt;
    const distance = placeCamera(frame, dt);
    const place = director.target;
    const flying = director.flying;
    calm = ease(calm, frame.calm, 2.5, slowDt);
    vivid = ease(vivid, vividWanted || flying ? 1 : 0, 2.5, slowDt);
    const quietTarget = flying || standbyRunning ? 0 : place?.kind === 'home' ? 0.55 : 1;
    quiet = ease(quiet, quietTarget, 4, slowDt);
    const quietShares = vividWanted ? QUIET_FULL : QUIET_SOFT;
    const arm = place?.arm ?? NUCLEO_ARM;
    const corridorDirection = arm < NUCLEO_ARM ? CORRIDORS[arm].direction : forwardOf([camera.quaternion.x, camera.quaternion.y, camera.quaternion.z, camera.quaternion.w]);
    const travel = frame.travel + (flying ? 0.4 : 0);

    if (renderer && drawing()) {
      renderer.render({
        time: sceneTime,
        focus: clamp(distance, 2.5, 140),
        aperture: (compact ? 4.5 : 6.5) * (1 + 0.6 * travel),
        calm, vivid, slide: frame.slide, reveal: standbyRunning ? Infinity : frame.reveal,
        snap: snapOffset(), armFade, place: place?.position ?? [0, 0, 0], placeArm: arm,
        quietRect: quiet > 0.01 ? quietRect() : null,
        quiet: scale(quietShares, quiet),
        glowTarget: add(place?.position ?? [0, 0, 0], scale(corridorDirection, 300)),
        dive: frame.dive ? diveDrawing(frame.dive) : null,
      });
      lastDrawCalls = renderer.drawCalls;
    }
    const settling = slots.frame(
      camera,
      {
        placeKind: place?.kind ?? 'home', placeSlot: place?.slot ?? '', placeArm: arm, placeIndex: place?.index ?? 0,
        panelFormed, intro: standbyRunning ? { kind: 'standby', t: 0 } : frame.intro,
      },
      slowDt, moving(), flying,
    );
    if (!calmTheme) {
      const ambientPoints = moving() && drawing() ? projectAmbient() : [];
      effects.draw(now, ambientPoints, quiet > 0.01 ? focusedPanel()?.getBoundingClientRect() ?? null : null);
    }

    const easing = calm !== frame.calm || vivid !== (vividWanted || flying ? 1 : 0) || quiet !== quietTarget;
    const trial = drawing() && moving() && ladder.trying;
    if (flying || effects.busy || settling || relaxing || formedAt !== null || easing || trial) lastNeed = 'continuous';
    else if (ambientMotion && drawing()) lastNeed = 'ambient';
    else lastNeed = 'still';
    return lastNeed;
  }

  function projectAmbient() {
    const items = ambient.items(sceneTime, [camera.position.x, camera.position.y, camera.position.z], vividWanted);
    const out: (ScreenPoint & { size: number; alpha: number })[] = [];
    for (const item of items) {
      const p = projectPoint(camera, item.position, width, height);
      if (!p.inFront || p.x < -10 || p.y < -10 || p.x > width + 10 || p.y > height + 10) continue;
      out.push({ ...p, size: clamp(60 / p.depth, 1.5, 7), alpha: item.weight * Math.exp(-0.015 * p.depth) * (1 - 0.5 * calm) });
    }
    return out;
  }

  const loop = new FrameLoop({
    draw: drawFrame,
    // Only frames of the 3D scene in motion say whether the machine keeps up with it.
    measured: (cost) => {
      if (!drawing() || !moving()) return;
      const next = ladder.record(cost);
      if (next) applyLevel(next);
    },
    minIntervalMs: () => (ladder.level.fps < 60 ? 1000 / ladder.level.fps - 4 : 0),
  });

  const change = <T>(action: () => T): T => {
    const result = action();
    loop.invalidate();
    return result;
  };

  const input = new PointerInput({
    container,
    focusLayer,
    stepThreshold: options.stepThreshold ?? STEP_THRESHOLD,
    flying: () => director.flying,
    input: () => {
      loop.noteInput();
      if (director.introRunning) change(() => director.skipIntro());
    },
    step: (direction) => options.step(direction),
    // A drag answers at once; parallax follows the pointer at the pace of ambient motion.
    moved: (dragging) => {
      if (dragging) loop.invalidate();
    },
  });

  const onVisibility = () => loop.setHidden(document.hidden);
  const onFocus = () => loop.setFocused(true);
  const onBlur = () => loop.setFocused(false);
  if (document.hidden) loop.setHidden(true);
  document.addEventListener('visibilitychange', onVisibility);
  window.addEventListener('focus', onFocus);
  window.addEventListener('blur', onBlur);

  const themeObserver = new MutationObserver(() => {
    const nowCalm = document.documentElement.dataset.theme === 'calmo';
    if (nowCalm === calmTheme) return;
    calmTheme = nowCalm;
    director.setMoving(moving());
    if (calmTheme) effects.clear();
    loop.invalidate();
  });
  themeObserver.observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
  if (webGlMissing) container.classList.add('tesseract-stage--static', 'tesseract-stage--no3d');
  director.setMoving(moving());
  applyLevel(ladder.level);
  const resizeObserver = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(resize);
  resizeObserver?.observe(container);
  resize();

  return {
    focusLayer,
    get target() {
      return director.target;
    },
    get flying() {
      return director.flying;
    },
    get pose() {
      return director.currentPose;
    },
    get has3d() {
      return renderer !== null;
    },
    get drawCalls() {
      return lastDrawCalls;
    },
    get lightness() {
      return ladder.step;
    },
    onLighter: (listener) => {
      lighterListeners.add(listener);
      if (ladder.step > 0) listener();
      return () => lighterListeners.delete(listener);
    },
    keepFullScene: () => change(() => applyLevel(ladder.hold())),
    setAccent: (next) =>
      change(() => {
        colours = next;
        renderer?.setColours(next);
        const to255 = (c: readonly number[]) => c.map((v) => Math.round(v * 255)) as unknown as [number, number, number];
        effects.setColours(to255(next.accent), to255(next.bright));
      }),
    addSlot: (id, spec) => change(() => slots.add(id, spec)),
    updateSlot: (id, spec) => change(() => slots.update(id, spec)),
    removeSlot: (id) => change(() => slots.remove(id)),
    go: (place, goOptions) => change(() => director.go(place, goOptions)),
    startIntro: (kind) =>
      change(() => {
        standbyRunning = false;
        director.startIntro(kind);
      }),
    skipIntro: () => change(() => director.skipIntro()),
    standby: () =>
      change(() => {
        standbyRunning = true;
        director.standby();
      }),
    capture: (rect) =>
      change(() => {
        const started = director.capture(rect);
        if (started) standbyRunning = false;
        return started;
      }),
    setArmFade: (factors) => change(() => (armFade = [...factors.slice(0, 6), 1, 1])),
    setVivid: (v) => change(() => (vividWanted = v)),
    setMoving: (m) =>
      change(() => {
        userMoving = m;
        director.setMoving(moving());
        if (!moving()) {
          effects.clear();
          if (formedAt !== null) setFormed(true);
        }
      }),
    dispose: () => {
      loop.stop();
      input.dispose();
      document.removeEventListener('visibilitychange', onVisibility);
      window.removeEventListener('focus', onFocus);
      window.removeEventListener('blur', onBlur);
      themeObserver.disconnect();
      resizeObserver?.disconnect();
      renderer?.dispose();
      slots.dispose();
      canvas.remove();
      effectsCanvas.remove();
      focusLayer.remove();
      container.classList.remove('tesseract-stage', 'tesseract-stage--static', 'tesseract-stage--no3d');
    },
  };
}
