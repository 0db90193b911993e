import { useEffect, useRef } from 'react';
import { createTesseractEngine, type TesseractEngine, type TesseractEngineOptions } from './engine';

export interface TesseractStageProps extends TesseractEngineOptions {
  /** Receives the engine once created, and null when it is disposed. */
  readonly onEngine: (engine: TesseractEngine | null) => void;
  readonly className?: string;
}

/**
 * Mounts the tesseract engine on a full-size element. The callbacks are read through a ref,
 * so changing them does not rebuild the scene.
 */
export function TesseractStage({ onEngine, className, ...options }: TesseractStageProps) {
  const host = useRef<HTMLDivElement>(null);
  const latest = useRef({ options, onEngine });
  latest.current = { options, onEngine };

  useEffect(() => {
    const container = host.current;
    if (!container) return;
    const { density, stepThreshold, adapt } = latest.current.options;
    const engine = createTesseractEngine(container, {
      density,
      stepThreshold,
      adapt,
      arrived: (place) => latest.current.options.arrived(place),
      step: (direction) => latest.current.options.step(direction),
      entered: () => latest.current.options.entered(),
    });
    latest.current.onEngine(engine);
    return () => {
      latest.current.onEngine(null);
      engine.dispose();
    };
  }, []);

  return <div ref={host} className={className} style={{ position: 'absolute', inset: 0 }} />;
}
