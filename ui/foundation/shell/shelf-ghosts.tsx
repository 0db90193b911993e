import { useEffect, useState } from 'react';
import { createPortal } from 'react-dom';
import { corridorPose, roomPoint, shelfPoint } from '../tesseract/camera-poses';
import { corridorIndex, corridorLabel } from './corridor-labels';
import type { Place } from './routes';
import type { SceneEngine } from './scene-port';
import { ROOMS, type Shelf } from './shelf-catalogue';
import type { ShelfMap } from './shelf-map';

interface Ghost {
  id: string;
  role: 'shelf' | 'room';
  kicker: string;
  title: string;
  hint: string;
  arm: number;
  index: number;
}

/** One ghost per shelf of the map, and the ghost of the current room. */
export function ghostsFor(map: ShelfMap, place: Place | null): Ghost[] {
  const ghosts: Ghost[] = [];
  for (const [arm, shelves] of Object.entries(map) as [Shelf['arm'], readonly Shelf[]][]) {
    const label = corridorLabel(arm).label.toUpperCase();
    shelves.forEach((shelf, index) =>
      ghosts.push({
        id: `shelf/${shelf.key}`,
        role: 'shelf',
        kicker: `${label} · ${index + 1} DE ${shelves.length}`,
        title: shelf.title,
        hint: shelf.hint,
        arm: corridorIndex(arm),
        index,
      }),
    );
  }
  if (place?.kind === 'room' && place.room && place.shelf && place.arm) {
    ghosts.push({
      id: place.slot,
      role: 'room',
      kicker: `${place.shelf.title.toUpperCase()} · ATRÁS DA ESTANTE`,
      title: ROOMS[place.room].title,
      hint: ROOMS[place.room].hint,
      arm: corridorIndex(place.arm),
      index: place.index,
    });
  }
  return ghosts;
}

/** The faint panels the scene shows for shelves that are not the focused page. */
export function ShelfGhosts({ engine, map, place }: { engine: SceneEngine; map: ShelfMap; place: Place | null }) {
  const ghosts = ghostsFor(map, place);
  const layout = ghosts.map((g) => `${g.id}@${g.arm}/${g.index}`).join('|');
  const [elements, setElements] = useState<ReadonlyMap<string, HTMLElement>>(new Map());

  useEffect(() => {
    const created = new Map<string, HTMLElement>();
    for (const ghost of ghostsFor(map, place)) {
      const point = ghost.role === 'room' ? roomPoint(ghost.arm, ghost.index) : shelfPoint(ghost.arm, ghost.index);
      created.set(
        ghost.id,
        engine.addSlot(ghost.id, {
          role: ghost.role,
          arm: ghost.arm,
          index: ghost.index,
          position: point,
          quaternion: corridorPose(ghost.arm, point).quaternion,
          className: 'ov-ghost',
        }),
      );
    }
    setElements(created);
    return () => created.forEach((_, id) => engine.removeSlot(id));
    // The slots follow the layout; texts are rendered below without re-creating them.
  }, [engine, layout]);

  return (
    <>
      {ghosts.map((ghost) => {
        const element = elements.get(ghost.id);
        return element
          ? createPortal(
              <div className="ov-ghost__panel" aria-hidden="true">
                <span className="ov-ghost__kicker">{ghost.kicker}</span>
                <strong className="ov-ghost__title">{ghost.title}</strong>
                <span className="ov-ghost__hint">{ghost.hint}</span>
              </div>,
              element,
              ghost.id,
            )
          : null;
      })}
    </>
  );
}
