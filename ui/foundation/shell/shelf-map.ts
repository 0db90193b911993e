import type { CorridorId } from '../tesseract/corridors';
import { CORRIDOR_LABELS } from './corridor-labels';
import { PROVISIONAL_TRACK_HINT, PROVISIONAL_TRACK_TITLE, SHELF_CATALOGUE, type Shelf } from './shelf-catalogue';

/** The account's optional modules; unknown until the service answered. */
export type ModuleList = { known: false } | { known: true; study: boolean; projects: boolean };

export interface ShelfAccess {
  modules: ModuleList;
  isAdmin: boolean;
}

export interface StudyTrackSummary {
  id: string | number;
  title?: string;
  status?: string;
  level?: number;
  lessons_generated?: number;
  lessons_answered?: number;
}

export interface StudySummary {
  tracks: readonly StudyTrackSummary[];
  dueToday: number;
  /** False until the first track list arrived. */
  loaded: boolean;
}

export const EMPTY_STUDY: StudySummary = { tracks: [], dueToday: 0, loaded: false };

export type ShelfMap = Readonly<Record<CorridorId, readonly Shelf[]>>;

export function isShelfAvailable(shelf: Shelf, access: ShelfAccess): boolean {
  if (shelf.condition === 'admin') return access.isAdmin;
  if (shelf.condition === 'study' || shelf.condition === 'projects') {
    return !access.modules.known || access.modules[shelf.condition] === true;
  }
  return true;
}

export function pendingLessons(track: StudyTrackSummary): number {
  return Math.max(0, (track.lessons_generated ?? 0) - (track.lessons_answered ?? 0));
}

function trackHint(track: StudyTrackSummary, pending: number): string {
  const level = `Nível ${track.level ?? 1}`;
  if (track.status === 'PAUSED') return `${level} · pausada`;
  if (pending === 1) return `${level} · lição esperando`;
  if (pending > 1) return `${level} · ${pending} lições esperando`;
  return level;
}

function trackShelf(track: StudyTrackSummary): Shelf {
  const pending = pendingLessons(track);
  return {
    key: `study/${track.id}`,
    arm: 'estudo',
    title: track.title || PROVISIONAL_TRACK_TITLE,
    hint: trackHint(track, pending),
    trackId: String(track.id),
    rooms: true,
    ...(pending > 0 ? { badge: pending } : {}),
  };
}

function reviewShelf(shelf: Shelf, due: number): Shelf {
  if (due <= 0) return shelf;
  return { ...shelf, hint: due === 1 ? `${due} cartão vence hoje` : `${due} cartões vencem hoje`, badge: due };
}

/** The shelves each corridor offers this account right now, in order. */
export function buildShelfMap(access: ShelfAccess, study: StudySummary, wantedRoute: string): ShelfMap {
  const map = Object.fromEntries(CORRIDOR_LABELS.map((c) => [c.id, [] as Shelf[]])) as Record<CorridorId, Shelf[]>;
  for (const shelf of SHELF_CATALOGUE) {
    if (!isShelfAvailable(shelf, access)) continue;
    map[shelf.arm].push(shelf.key === 'study/revisao' ? reviewShelf(shelf, study.dueToday) : shelf);
  }
  const studyOpen = map.estudo.length > 0;
  if (!studyOpen) return map;
  for (const track of study.tracks) {
    if (track.status === 'ACTIVE' || track.status === 'PAUSED') map.estudo.push(trackShelf(track));
  }
  const [first, wantedTrack] = wantedRoute.split('/');
  if (
    first === 'study' &&
    wantedTrack &&
    wantedTrack !== 'revisao' &&
    !study.loaded &&
    !map.estudo.some((s) => s.trackId === wantedTrack)
  ) {
    map.estudo.push({
      key: `study/${wantedTrack}`,
      arm: 'estudo',
      title: PROVISIONAL_TRACK_TITLE,
      hint: PROVISIONAL_TRACK_HINT,
      trackId: wantedTrack,
      rooms: true,
    });
  }
  return map;
}
