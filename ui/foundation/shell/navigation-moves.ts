import type { CorridorId } from '../tesseract/corridors';
import { HOME_ROUTE, type Place } from './routes';
import type { ShelfMap } from './shelf-map';

/** Route of the first shelf of a corridor, or null when the corridor is closed. */
export function corridorRoute(map: ShelfMap, id: CorridorId): string | null {
  return map[id][0]?.key ?? null;
}

/** One shelf along the corridor; before the first is home, past the last is nowhere. */
export function stepRoute(place: Place, map: ShelfMap, direction: 1 | -1): string | null {
  if (place.kind !== 'shelf' || !place.arm) return null;
  const next = place.index + direction;
  if (next < 0) return HOME_ROUTE;
  return map[place.arm][next]?.key ?? null;
}

/** From a room to its shelf, from a shelf to home. */
export function backRoute(place: Place): string | null {
  if (place.kind === 'room') return place.shelfKey;
  if (place.kind === 'shelf') return HOME_ROUTE;
  return null;
}
