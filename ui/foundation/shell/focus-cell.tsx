import type { ReactNode } from 'react';
import { ROOMS } from './shelf-catalogue';
import type { ShelfMap } from './shelf-map';
import { escapeLeavesRoom, placeEyebrow } from './place-label';
import type { Place } from './routes';

interface FocusCellProps {
  place: Place;
  map: ShelfMap;
  backToShelf(): void;
  children: ReactNode;
}

/** The frame of a shelf's or room's page: eyebrow, the heading that takes the focus, the page. */
export function FocusCell({ place, map, backToShelf, children }: FocusCellProps) {
  const title = place.room ? ROOMS[place.room].title : (place.shelf?.title ?? '');
  return (
    <article className="ov-cell" data-place={place.slot}>
      <p className="ov-cell__eyebrow">{placeEyebrow(place, map)}</p>
      <h1 className="ov-cell__title" tabIndex={-1} data-focus-target id="ov-page-heading">
        {title}
      </h1>
      {place.room && (
        <button type="button" className="ov-cell__back" onClick={backToShelf}>
          Voltar à estante{escapeLeavesRoom(place) && <> <kbd>Esc</kbd></>}
        </button>
      )}
      <div className="ov-cell__body">{children}</div>
    </article>
  );
}
