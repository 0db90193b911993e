import type { TesseractPlace } from '../tesseract/camera-director';
import { WheelStepper, swipeStep, STEP_THRESHOLD } from '../tesseract/wheel-steps';
import type { CreateSceneEngine, SceneEngine, SlotSpec } from './scene-port';
import { ownsWheel, scrollableInDirection } from '../tesseract/pointer-targets';

/**
 * The scene without 3D: a flat grid behind the focused page. Every go is a jump reported at
 * once, intros form the panel immediately and the dive declines. Slots stay real elements so
 * the corridor mouths still work at the Núcleo.
 */
export const createStaticScene: CreateSceneEngine = (container, callbacks) => {
  const stage = document.createElement('div');
  stage.className = 'ov-static-scene';
  const slotsLayer = document.createElement('div');
  slotsLayer.className = 'ov-static-scene__slots';
  const focusLayer = document.createElement('div');
  focusLayer.className = 'ov-static-scene__focus';
  stage.append(slotsLayer, focusLayer);
  container.append(stage);

  const slots = new Map<string, { element: HTMLElement; spec: SlotSpec }>();
  let target: TesseractPlace | null = null;

  function refreshSlots() {
    const atHome = target?.slot === 'home';
    for (const { element, spec } of slots.values()) {
      const visible = spec.role === 'label' && atHome;
      element.hidden = !visible;
      element.inert = !visible;
    }
  }

  const wheel = new WheelStepper(STEP_THRESHOLD);
  function onWheel(event: WheelEvent) {
    if (event.ctrlKey || Math.abs(event.deltaX) > Math.abs(event.deltaY)) return;
    if (ownsWheel(event.target, container)) return;
    if (scrollableInDirection(event.target, container, event.deltaY > 0 ? 1 : -1)) return;
    const step = wheel.feed(event.deltaY, event.deltaMode === 1, performance.now(), false);
    if (step !== 0) callbacks.step(step);
  }

  let touch: { x: number; y: number; at: number; target: Element | null } | null = null;
  function onTouchStart(event: TouchEvent) {
    const t = event.touches[0];
    touch = event.touches.length === 1 && t ? { x: t.clientX, y: t.clientY, at: performance.now(), target: event.target as Element } : null;
  }
  function onTouchEnd(event: TouchEvent) {
    const start = touch;
    touch = null;
    const t = event.changedTouches[0];
    if (!start || !t || ownsWheel(start.target, container)) return;
    const step = swipeStep(t.clientX - start.x, t.clientY - start.y, performance.now() - start.at);
    if (step !== 0 && !scrollableInDirection(start.target, container, step)) callbacks.step(step);
  }

  container.addEventListener('wheel', onWheel, { passive: true });
  container.addEventListener('touchstart', onTouchStart, { passive: true });
  container.addEventListener('touchend', onTouchEnd);

  const engine: SceneEngine = {
    focusLayer,
    get target() {
      return target;
    },
    flying: false,
    setAccent() {},
    addSlot(id, spec) {
      const element = document.createElement('div');
      element.className = `ov-static-slot ov-static-slot--${spec.role} ${spec.className ?? ''}`.trim();
      element.dataset.arm = String(spec.arm);
      slotsLayer.append(element);
      slots.set(id, { element, spec });
      refreshSlots();
      return element;
    },
    updateSlot(id, spec) {
      const slot = slots.get(id);
      if (slot) slot.spec = { ...slot.spec, ...spec };
      refreshSlots();
    },
    removeSlot(id) {
      slots.get(id)?.element.remove();
      slots.delete(id);
    },
    go(place) {
      target = place;
      refreshSlots();
      callbacks.arrived(place);
    },
    startIntro() {},
    skipIntro() {},
    standby() {
      target = null;
      refreshSlots();
    },
    capture: () => false,
    setArmFade(factors) {
      factors.forEach((factor, arm) => stage.style.setProperty(`--arm-fade-${arm}`, String(factor)));
    },
    setVivid() {},
    setMoving() {},
    dispose() {
      container.removeEventListener('wheel', onWheel);
      container.removeEventListener('touchstart', onTouchStart);
      container.removeEventListener('touchend', onTouchEnd);
      stage.remove();
      slots.clear();
    },
  };
  return engine;
};
