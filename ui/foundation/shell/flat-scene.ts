import type { TesseractPlace } from '../tesseract/camera-director';
import type { SceneCallbacks, SceneEngine } from './scene-port';

/**
 * The scene when the tesseract itself could not start (its script or its renderer failed):
 * no camera and no 3D slots, only the page layer, and every move arrives at once, so the
 * pages, the HUD and the keyboard keep working.
 */
export function createFlatScene(container: HTMLElement, callbacks: SceneCallbacks): SceneEngine {
  container.classList.add('ov-flat-scene');
  const focusLayer = document.createElement('div');
  focusLayer.className = 'ov-flat-scene__page';
  container.append(focusLayer);
  // Corridor mouths and ghost shelves float in 3D; flat, they stay out of the document.
  const slots = new Map<string, HTMLElement>();
  let target: TesseractPlace | null = null;
  let disposed = false;

  return {
    focusLayer,
    get target() {
      return target;
    },
    flying: false,
    pose: { position: [0, 0, 0], quaternion: [0, 0, 0, 1] },
    has3d: false,
    drawCalls: 0,
    // Nothing is drawn, so there is nothing to make lighter.
    lightness: 0,
    onLighter: () => () => undefined,
    keepFullScene: () => undefined,
    go(place) {
      target = place;
      queueMicrotask(() => {
        if (!disposed && target === place) callbacks.arrived(place);
      });
    },
    addSlot(id) {
      const slot = document.createElement('div');
      slots.set(id, slot);
      return slot;
    },
    updateSlot: () => undefined,
    removeSlot: (id) => void slots.delete(id),
    startIntro: () => undefined,
    skipIntro: () => undefined,
    standby: () => undefined,
    capture: () => false,
    setAccent: () => undefined,
    setArmFade: () => undefined,
    setVivid: () => undefined,
    setMoving: () => undefined,
    dispose() {
      disposed = true;
      focusLayer.remove();
      container.classList.remove('ov-flat-scene');
    },
  };
}
