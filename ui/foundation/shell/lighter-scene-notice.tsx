import { useEffect, useState } from 'react';
import { readLighterTold, writeFullScene, writeLighterTold } from '../theme/visual-preferences';
import type { SceneEngine } from './scene-port';

/**
 * Tells the person, once, that the app chose a lighter scene for this machine, and offers the
 * way back to the full one (kept from then on).
 */
export function LighterSceneNotice({ engine }: { engine: Pick<SceneEngine, 'onLighter' | 'keepFullScene'> | null }) {
  const [shown, setShown] = useState(false);

  useEffect(() => {
    if (!engine || readLighterTold()) return;
    return engine.onLighter(() => {
      if (readLighterTold()) return;
      writeLighterTold();
      setShown(true);
    });
  }, [engine]);

  return (
    <div className="ov-scene-notice" role="status" data-shown={shown}>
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
