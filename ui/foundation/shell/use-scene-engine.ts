import { useEffect, useRef, useState, type RefObject } from 'react';
import { createSceneEngine, type SceneCallbacks, type SceneEngine } from './scene-port';

/** Creates the scene on the container once the first screen is painted, and disposes it with the shell. */
export function useSceneEngine(container: RefObject<HTMLElement | null>, callbacks: SceneCallbacks): SceneEngine | null {
  const latest = useRef(callbacks);
  latest.current = callbacks;
  const [engine, setEngine] = useState<SceneEngine | null>(null);

  useEffect(() => {
    const element = container.current;
    if (!element) return;
    let created: SceneEngine | null = null;
    const unmounted = new AbortController();
    createSceneEngine(element, {
      arrived: (place) => latest.current.arrived(place),
      step: (direction) => latest.current.step(direction),
      entered: () => latest.current.entered(),
    }, unmounted.signal).then((engine) => {
      if (!engine) return;
      created = engine;
      setEngine(engine);
    });
    return () => {
      unmounted.abort();
      created?.dispose();
      setEngine(null);
    };
  }, [container]);

  return engine;
}
