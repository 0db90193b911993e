import { corridorLabel } from '../corridor-labels';
import type { ShelfMap } from '../shelf-map';
import type { Place } from '../routes';

export function ShelfGauge({ place, map, go }: { place: Place; map: ShelfMap; go(route: string): void }) {
  if (!place.arm) return null;
  const shelves = map[place.arm];
  if (shelves.length < 2) return null;
  const label = corridorLabel(place.arm).label;
  return (
    <nav className="ov-gauge" aria-label={`Estantes de ${label}`}>
      <span className="ov-gauge__corridor">{label.toUpperCase()}</span>
      {shelves.map((shelf) => (
        <button
          key={shelf.key}
          type="button"
          className="ov-gauge__shelf"
          aria-current={place.shelfKey === shelf.key ? 'page' : undefined}
          onClick={() => go(shelf.key)}
        >
          {shelf.title}
          {shelf.badge ? (
            <span className="ov-badge" aria-label={`${shelf.badge} esperando`}>
              {shelf.badge}
            </span>
          ) : null}
        </button>
      ))}
    </nav>
  );
}
