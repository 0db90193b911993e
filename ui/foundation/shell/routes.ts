import type { CorridorId } from '../tesseract/corridors';
import { HOME_POSE, corridorPose, roomPoint, shelfPoint } from '../tesseract/camera-poses';
import type { Pose, Vec3 } from '../tesseract/vector-math';
import { corridorIndex } from './corridor-labels';
import { SHELF_CATALOGUE, type RoomKind, type Shelf } from './shelf-catalogue';
import type { ShelfMap } from './shelf-map';

export const HOME_ROUTE = 'game';

export interface Place {
  kind: 'home' | 'shelf' | 'room';
  /** Identity of the 3D slot: "home", "shelf/{key}" or "room/{key}". */
  slot: string;
  /** The page: first segment of the shelf key, "game" at home. */
  key: string;
  shelfKey: string | null;
  /** The normalised route this place was resolved from. */
  path: string;
  arm: CorridorId | null;
  /** Position in the corridor's current list; -1 at home. */
  index: number;
  shelf: Shelf | null;
  room: RoomKind | null;
  param: string | null;
  /** A shelf this account may not open, replaced by home. */
  blocked: Shelf | null;
  position: Vec3;
  pose: Pose;
}

/** Drops "#" or "#/", cuts at "?" or "#", drops trailing "/"; empty means home. */
export function normaliseRoute(raw: string): string {
  let route = raw.startsWith('#/') ? raw.slice(2) : raw.startsWith('#') ? raw.slice(1) : raw;
  const cut = route.search(/[?#]/);
  if (cut >= 0) route = route.slice(0, cut);
  route = route.replace(/\/+$/, '');
  return route || HOME_ROUTE;
}

/** The route the window shows; a page served at "/admin" without a fragment counts as admin. */
export function currentRoute(location: Pick<Location, 'hash' | 'pathname'>): string {
  if (!location.hash && location.pathname.replace(/\/+$/, '') === '/admin') return 'admin';
  return normaliseRoute(location.hash);
}

export function homePlace(path = HOME_ROUTE, blocked: Shelf | null = null): Place {
  return {
    kind: 'home',
    slot: 'home',
    key: HOME_ROUTE,
    shelfKey: null,
    path,
    arm: null,
    index: -1,
    shelf: null,
    room: null,
    param: null,
    blocked,
    position: [0, 0, 0],
    pose: HOME_POSE,
  };
}

function findInMap(map: ShelfMap, key: string): { shelf: Shelf; index: number } | null {
  for (const shelves of Object.values(map)) {
    const index = shelves.findIndex((s) => s.key === key);
    if (index >= 0) return { shelf: shelves[index], index };
  }
  return null;
}

/** Longest shelf key first, then rooms behind shelves that have them. */
export function resolveRoute(route: string, map: ShelfMap): Place {
  const path = normaliseRoute(route);
  const parts = path.split('/').filter(Boolean);
  if (parts.length === 0 || parts[0] === HOME_ROUTE) return homePlace(path);

  for (let c = parts.length; c >= 1; c -= 1) {
    const key = parts.slice(0, c).join('/');
    const found = findInMap(map, key);
    if (!found) {
      const unavailable = SHELF_CATALOGUE.find((s) => s.key === key);
      if (unavailable) return homePlace(path, unavailable);
      continue;
    }
    const { shelf, index } = found;
    const rest = parts.slice(c);
    const arm = corridorIndex(shelf.arm);
    const base = {
      key: shelf.key.split('/')[0],
      shelfKey: shelf.key,
      path,
      arm: shelf.arm,
      index,
      shelf,
      blocked: null,
    };
    if (rest.length > 0 && shelf.rooms) {
      const room = shelf.trackId !== undefined ? rest[0] : 'paper';
      const param = shelf.trackId !== undefined ? rest.slice(1).join('/') : rest.join('/');
      if (room === 'licao' || room === 'paper') {
        const position = roomPoint(arm, index);
        return { ...base, kind: 'room', slot: `room/${shelf.key}`, room, param, position, pose: corridorPose(arm, position) };
      }
    }
    const position = shelfPoint(arm, index);
    return { ...base, kind: 'shelf', slot: `shelf/${shelf.key}`, room: null, param: null, position, pose: corridorPose(arm, position) };
  }
  return homePlace(path);
}
