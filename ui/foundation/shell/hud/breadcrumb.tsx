import { corridorLabel } from '../corridor-labels';
import { ROOMS } from '../shelf-catalogue';
import type { ShelfMap } from '../shelf-map';
import type { Place } from '../routes';

export function Breadcrumb({ place, map }: { place: Place; map: ShelfMap }) {
  if (place.kind === 'home' || !place.arm || !place.shelf) {
    return (
      <nav className="ov-crumbs" aria-label="Você está em">
        <span>DENTRO DO TESSERACT</span> · <span aria-current="location">NÚCLEO</span>
      </nav>
    );
  }
  const shelves = map[place.arm];
  const several = shelves.length > 1;
  const corridor = corridorLabel(place.arm).label.toUpperCase();
  const inRoom = place.kind === 'room';
  return (
    <nav className="ov-crumbs" aria-label="Você está em">
      <a href="#/game">NÚCLEO</a> ›{' '}
      {several || inRoom ? <a href={`#/${shelves[0]?.key ?? ''}`}>{corridor}</a> : <span>{corridor}</span>}
      {several && (
        <>
          {' › '}
          {inRoom ? <a href={`#/${place.shelf.key}`}>{place.shelf.title.toUpperCase()}</a> : <span>{place.shelf.title.toUpperCase()}</span>}
        </>
      )}
      {place.room && <> › <span>{ROOMS[place.room].title.toUpperCase()}</span></>}
    </nav>
  );
}
