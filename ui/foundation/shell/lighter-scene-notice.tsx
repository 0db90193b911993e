import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { readLighterTold, writeFullScene, writeLighterTold } from '../theme/visual-preferences';
import type { SceneEngine } from './scene-port';

/**
 * Tells the person, once, that the app chose a lighter scene for this machine, and offers the
 * way back to the full one (kept from then on). `onHeight` hears the notice's height while it is
 * shown (0 once gone), so the compact HUD can make room for it instead of covering the page.
 */
export function LighterSceneNotice({
  engine,
  onHeight,
}: {
  engine: Pick<SceneEngine, 'onLighter' | 'keepFullScene'> | null;
  onHeight?: (height: number) => void;
}) {
  const [shown, setShown] = useState(false);
  const box = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    const element = box.current;
    if (!onHeight || !element) return;
    if (!shown) return onHeight(0);
    onHeight(element.offsetHeight);
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => onHeight(element.offsetHeight));
    observer.observe(element);
    return () => observer.disconnect();
  }, [shown, onHeight]);

  useEffect(() => {
    if (!engine || readLighterTold()) return;
    return engine.onLighter(() => {
      if (readLighterTold()) return;
      writeLighterTold();
      setShown(true);
    });
  }, [engine]);

  return (
    <div ref={box} className="ov-scene-notice" role="status" data-shown={shown}>
      {shown && (
        <>
          <p>O tesseract ficou mais leve para andar bem neste computador: menos detalhes e menos movimento.</p>
          <div className="ov-scene-notice__actions">
            <button
              type="button"
              onClick={() => {
                writeFullScene(true);
                engine?.keepFullScene();
                setShown(false);
              }}
            >
              Usar a cena completa
            </button>
            <button type="button" onClick={() => setShown(false)}>
              Manter a cena leve
            </button>
          </div>
        </>
      )}
    </div>
  );
}
