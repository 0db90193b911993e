import { useEffect, useState } from 'react';
import { createPortal } from 'react-dom';
import { HOME_POSE, MOUTH_POSITIONS } from '../tesseract/camera-poses';
import type { CorridorId } from '../tesseract/corridors';
import { corridorIndex, corridorLabel } from './corridor-labels';
import type { SceneEngine } from './scene-port';
import type { ShelfMap } from './shelf-map';

const MOUTHS = ['estudo', 'trabalho', 'objetivos', 'acervo'] as const;

export function mouthLine(map: ShelfMap, id: CorridorId): string {
  const titles = map[id].map((s) => s.title);
  if (titles.length === 0) return 'Fechado nesta conta';
  const rest = titles.length - 3;
  return titles.slice(0, 3).join(' · ') + (rest > 0 ? ` · +${rest}` : '');
}

/** The four corridor entrances around the Núcleo, rendered into the scene's label slots. */
export function CorridorMouths({ engine, map, goCorridor }: { engine: SceneEngine; map: ShelfMap; goCorridor(id: CorridorId): void }) {
  const [slots, setSlots] = useState<Partial<Record<CorridorId, HTMLElement>>>({});

  useEffect(() => {
    const created: Partial<Record<CorridorId, HTMLElement>> = {};
    for (const id of MOUTHS) {
      created[id] = engine.addSlot(`mouth/${id}`, {
        role: 'label',
        arm: corridorIndex(id),
        index: 0,
        position: MOUTH_POSITIONS[id],
        quaternion: HOME_POSE.quaternion,
        className: `ov-mouth ov-mouth--${id}`,
      });
    }
    setSlots(created);
    return () => MOUTHS.forEach((id) => engine.removeSlot(`mouth/${id}`));
  }, [engine]);

  return (
    <>
      {MOUTHS.map((id) => {
        const element = slots[id];
        if (!element) return null;
        const corridor = corridorLabel(id);
        const closed = map[id].length === 0;
        // The line of shelves sits beside the button, so the button's name holds all it shows.
        return createPortal(
          <div className="ov-mouth__box" data-closed={closed}>
            <button
              type="button"
              className="ov-mouth__button"
              disabled={closed}
              aria-label={`${corridor.label}, ${corridor.where}`}
              onClick={() => goCorridor(id)}
            >
              <span className="ov-key" aria-hidden="true">
                {corridor.glyph}
              </span>
              <span className="ov-mouth__label">{corridor.label}</span>
            </button>
            <span className="ov-mouth__line">{mouthLine(map, id)}</span>
          </div>,
          element,
          id,
        );
      })}
    </>
  );
}
