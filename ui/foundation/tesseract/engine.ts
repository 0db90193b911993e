import * as THREE from 'three';
import { AmbientFlow } from './ambient-flow';
import { HOME_POSE } from './camera-poses';
import { CameraDirector, type DirectorFrame, type RectLike, type TesseractPlace } from './camera-director';
import {
  CELL, CORRIDORS, DEFAULT_CORRIDOR_DENSITY, isCompactWidth, NUCLEO_ARM, type CorridorDensity,
} from './corridors';
import { DRAG_REST, dragBy, relaxLook, type DragLook } from './drag-look';
import { EffectsLayer, FORMED_AFTER_MS, type ScreenPoint } from './effects-layer';
import { effectsPixelRatio, FrameBudget, initialPixelRatio } from './frame-budget';
import { drawGlyphAtlas } from './glyph-atlas';
import { samplePanel } from './panel-sampling';
import { STANDBY_TARGET, type IntroKind } from './intro-timeline';
import { generateScene } from './scene-generation';
import {
  projectPoint, SceneRenderer, type DiveDrawing, type SceneColours,
} from './scene-renderer';
import { SlotLayer, type SlotSpec } from './slot-layer';
import { isEmptySpace, ownsWheel, scrollableInDirection } from './pointer-targets';
import {
  add, clamp, cross, dot, forwardOf, quatLookAt, rotate, scale, sub, type Pose, type Quat, type Vec3,
} from './vector-math';
import { swipeStep, WheelStepper, STEP_THRESHOLD } from './wheel-steps';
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
  dispose(): void;
}

const BASE_FOV = 58;
const PARALLAX: readonly [number, number] = [1.3, 0.85];
const QUIET_SOFT: Vec3 = [0.5, 0.55, 0.6];
const QUIET_FULL: Vec3 = [0.22, 0.22, 0.3];

const ease = (value: number, target: number, rate: number, dt: number) =>
  value + (target - value) * (1 - Math.exp(-rate * dt));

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
  const width0 = container.clientWidth || window.innerWidth;
  const compact = isCompactWidth(width0);
  container.classList.add('tesseract-stage');
  const canvas = element('canvas', 'tesseract-canvas', container);
  canvas.setAttribute('aria-hidden', 'true');
  const slots = new SlotLayer(container);
  const effectsCanvas = element('canvas', 'tesseract-effects', container);
  effectsCanvas.setAttribute('aria-hidden', 'true');
  const focusLayer = element('div', 'tesseract-focus-layer', container);
  focusLayer.dataset.formed = 'false';

  const camera = new THREE.PerspectiveCamera(BASE_FOV, 1, 0.1, 600);
  const scene = generateScene({ compact, density: options.density ?? DEFAULT_CORRIDOR_DENSITY });
  const renderer = SceneRenderer.create(canvas, scene, drawGlyphAtlas(), camera);
  if (!renderer) container.classList.add('tesseract-stage--static');
  const effects = new EffectsLayer(effectsCanvas);
  const ambient = new AmbientFlow(compact ? 280 : 760, compact ? 70 : 150);
  const budget = new FrameBudget(initialPixelRatio(window.devicePixelRatio, compact));
  const stepper = new WheelStepper(options.stepThreshold ?? STEP_THRESHOLD);

  let userMoving = true;
  let calmTheme = document.documentElement.dataset.theme === 'calmo';
  let vividWanted = false;
  let armFade = [1, 1, 1, 1, 1, 1, 1, 1];
  let width = 1;
  let height = 1;
  let sceneTime = 0;
  let last = 0;
  let frameHandle = 0;
  let disposed = false;
  let formedAt: number | null = null;
  let panelFormed = false;
  let calm = 0.45;
  let vivid = 0;
  let quiet = 0;
  let standbyRunning = false;
  let drag: DragLook = DRAG_REST;
  let pointer: [number, number] = [0, 0];
  let pointerOverPanel = false;
  let parallax: [number, number] = [0, 0];
  let swayClock = 0;
  let lastDrawCalls = 0;
  let diveWasRunning = false;
  const moving = () => userMoving && !calmTheme;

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
          setFormed(true);
          return;
        }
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
  director.instantMoves = !renderer;

  const snapOffset = (): Vec3 => [
    Math.round(camera.position.x / CELL) * CELL,
    Math.round(camera.position.y / CELL) * CELL,
    Math.round(camera.position.z / CELL) * CELL,
  ];

  function resize() {
    width = Math.max(1, container.clientWidth);
    height = Math.max(1, container.clientHeight);
    camera.aspect = width / height;
    camera.updateProjectionMatrix();
    renderer?.resize(width, height, budget.pixelRatio);
    effects.resize(width, height, effectsPixelRatio(window.devicePixelRatio, width));
    slots.resize(width, height, BASE_FOV);
    schedule();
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
      const shrink = pointerOverPanel ? 0.3 : 1;
      parallax = [
        ease(parallax[0], pointer[0] * PARALLAX[0] * shrink, 3, dt),
        ease(parallax[1], -pointer[1] * PARALLAX[1] * shrink, 3, dt),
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

  function tick(now: number) {
    frameHandle = 0;
    if (disposed || document.hidden || calmTheme) {
      last = 0;
      return;
    }
    const realDt = last ? (now - last) / 1000 : 0;
    last = now;
    const dt = Math.min(realDt, 0.05);
    const slowDt = Math.min(realDt, 0.5);
    const started = performance.now();

    const frame = director.advance(dt);
    if (diveWasRunning && !frame.dive) renderer?.releaseCodePass();
    diveWasRunning = frame.dive !== null;
    if (formedAt !== null && now >= formedAt) setFormed(true);
    drag = relaxLook(drag, slowDt);

    const animating = moving() || director.flying || standbyRunning;
    if (animating) sceneTime += dt;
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

    if (renderer) {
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
    const ambientPoints = moving() && renderer ? projectAmbient() : [];
    effects.draw(now, ambientPoints, quiet > 0.01 ? focusedPanel()?.getBoundingClientRect() ?? null : null);

    if (moving()) {
      const ratio = budget.record(performance.now() - started);
      if (ratio !== null) renderer?.resize(width, height, ratio);
    }
    const relaxing = drag.yaw !== 0 || drag.pitch !== 0;
    if (animating || effects.busy || settling || relaxing || formedAt !== null || quiet !== quietTarget) schedule();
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

  function schedule() {
    if (!frameHandle && !disposed) frameHandle = requestAnimationFrame(tick);
  }

  const change = <T>(action: () => T): T => {
    const result = action();
    schedule();
    return result;
  };

  // Pointer input.
  let dragFrom: [number, number] | null = null;
  let swipeFrom: { x: number; y: number; at: number } | null = null;
  const skipOnInput = () => {
    if (director.introRunning) director.skipIntro();
  };
  const onPointerMove = (e: PointerEvent) => {
    const r = container.getBoundingClientRect();
    pointer = [((e.clientX - r.left) / r.width) * 2 - 1, ((e.clientY - r.top) / r.height) * 2 - 1];
    const target = e.target as Element | null;
    pointerOverPanel = !!target && (focusLayer.contains(target) && target !== focusLayer || !!target.closest?.('[data-tesseract-slot]'));
    if (dragFrom) {
      drag = dragBy(drag, e.clientX - dragFrom[0], e.clientY - dragFrom[1]);
      dragFrom = [e.clientX, e.clientY];
    }
    if (moving() || dragFrom) schedule();
  };
  const onPointerDown = (e: PointerEvent) => {
    skipOnInput();
    if (e.button !== 0 || e.pointerType !== 'mouse' || !isEmptySpace(e.target, container)) return;
    dragFrom = [e.clientX, e.clientY];
    container.setPointerCapture?.(e.pointerId);
  };
  const onPointerUp = () => {
    if (!dragFrom) return;
    dragFrom = null;
    drag = { ...drag, dragging: false };
    schedule();
  };
  const onWheel = (e: WheelEvent) => {
    if (e.ctrlKey || Math.abs(e.deltaX) > Math.abs(e.deltaY) || ownsWheel(e.target, container)) return;
    if (scrollableInDirection(e.target, container, Math.sign(e.deltaY))) return;
    const step = stepper.feed(e.deltaY, e.deltaMode === 1, performance.now(), director.flying);
    if (step) options.step(step);
  };
  const onTouchStart = (e: TouchEvent) => {
    skipOnInput();
    swipeFrom = e.touches.length === 1 ? { x: e.touches[0].clientX, y: e.touches[0].clientY, at: performance.now() } : null;
  };
  const onTouchEnd = (e: TouchEvent) => {
    const from = swipeFrom;
    swipeFrom = null;
    const touch = e.changedTouches[0];
    if (!from || !touch || ownsWheel(e.target, container)) return;
    const dy = touch.clientY - from.y;
    if (scrollableInDirection(e.target, container, dy < 0 ? 1 : -1)) return;
    const step = swipeStep(touch.clientX - from.x, dy, performance.now() - from.at);
    if (step && !director.flying) options.step(step);
  };
  const onKeyDown = () => skipOnInput();
  const onVisibility = () => {
    if (!document.hidden) change(() => undefined);
  };
  container.addEventListener('pointermove', onPointerMove);
  container.addEventListener('pointerdown', onPointerDown);
  container.addEventListener('pointerup', onPointerUp);
  container.addEventListener('pointercancel', onPointerUp);
  container.addEventListener('wheel', onWheel, { passive: true });
  container.addEventListener('touchstart', onTouchStart, { passive: true });
  container.addEventListener('touchend', onTouchEnd, { passive: true });
  window.addEventListener('keydown', onKeyDown, true);
  document.addEventListener('visibilitychange', onVisibility);

  const themeObserver = new MutationObserver(() => {
    const nowCalm = document.documentElement.dataset.theme === 'calmo';
    if (nowCalm === calmTheme) return;
    calmTheme = nowCalm;
    director.setMoving(moving());
    if (calmTheme) effects.clear();
    change(() => undefined);
  });
  themeObserver.observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
  director.setMoving(moving());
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
    setAccent: (colours) =>
      change(() => {
        renderer?.setColours(colours);
        const to255 = (c: readonly number[]) => c.map((v) => Math.round(v * 255)) as unknown as [number, number, number];
        effects.setColours(to255(colours.accent), to255(colours.bright));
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
      disposed = true;
      if (frameHandle) cancelAnimationFrame(frameHandle);
      container.removeEventListener('pointermove', onPointerMove);
      container.removeEventListener('pointerdown', onPointerDown);
      container.removeEventListener('pointerup', onPointerUp);
      container.removeEventListener('pointercancel', onPointerUp);
      container.removeEventListener('wheel', onWheel);
      container.removeEventListener('touchstart', onTouchStart);
      container.removeEventListener('touchend', onTouchEnd);
      window.removeEventListener('keydown', onKeyDown, true);
      document.removeEventListener('visibilitychange', onVisibility);
      themeObserver.disconnect();
      resizeObserver?.disconnect();
      renderer?.dispose();
      slots.dispose();
      canvas.remove();
      effectsCanvas.remove();
      focusLayer.remove();
      container.classList.remove('tesseract-stage', 'tesseract-stage--static');
    },
  };
}
