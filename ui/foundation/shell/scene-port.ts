import type { TesseractPlace } from '../tesseract/camera-director';
import type { TesseractEngine, TesseractEngineOptions } from '../tesseract/engine';
import { hostReportsSoftware3d, reportNativeError } from '../host/host';
import { withChunkReload } from '../lazy/lazy-page';
import { readFullScene } from '../theme/visual-preferences';
import { afterPaint } from './after-paint';
import { NUCLEO_ARM } from '../tesseract/corridors';
import { corridorIndex } from './corridor-labels';
import { createFlatScene } from './flat-scene';
import type { Place } from './routes';

/** What the shell drives: the tesseract engine, which keeps a static grid, jumps and declines the dive without 3D. */
export type SceneEngine = TesseractEngine;
export type SceneCallbacks = Pick<TesseractEngineOptions, 'arrived' | 'step' | 'entered'>;

const importEngine = () => import('../tesseract/engine');
const loadEngine = withChunkReload(importEngine);

/**
 * Fetches the engine's script ahead of the first screen, for a session that came back at start-up:
 * the Núcleo is drawn in the scene's focus layer, so it waits for the engine. A failure here is
 * left to the load that needs it, with its reload.
 */
export function preloadSceneEngine(): void {
  importEngine().catch(() => undefined);
}

/**
 * The engine, its 3D renderer and the scene are loaded and built only once the first screen has
 * been painted, so the sign-in gate never waits on them; the scene is built in slices so typing
 * in the gate meanwhile is answered at once. When the engine cannot load or start, the failure
 * goes to the banner and the flat scene takes its place: the application stays usable.
 */
export async function createSceneEngine(
  container: HTMLElement, callbacks: SceneCallbacks, signal: AbortSignal,
): Promise<SceneEngine | null> {
  await afterPaint();
  if (signal.aborted) return null;
  try {
    const { buildScene, createTesseractEngine } = await loadEngine();
    const scene = await buildScene(container);
    return signal.aborted
      ? null
      : createTesseractEngine(container, { ...callbacks, scene, fullScene: readFullScene(), software3d: hostReportsSoftware3d() });
  } catch (error) {
    reportNativeError(error);
    // Whatever a constructor that failed midway left behind.
    container.replaceChildren();
    container.classList.remove('tesseract-stage', 'tesseract-stage--static');
    return createFlatScene(container, callbacks);
  }
}

/** The scene's view of a place: the Núcleo's arm index and shelf 0 stand for the Núcleo. */
export function toScenePlace(place: Place): TesseractPlace {
  return {
    slot: place.slot,
    kind: place.kind,
    arm: place.arm ? corridorIndex(place.arm) : NUCLEO_ARM,
    index: Math.max(place.index, 0),
    position: place.position,
    pose: place.pose,
  };
}
