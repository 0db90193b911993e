import { corridorLabel } from './corridor-labels';
import { ROOMS } from './shelf-catalogue';
import type { ShelfMap } from './shelf-map';
import type { Place } from './routes';

export const HOME_LABEL = 'Núcleo';

function corridorCount(place: Place, map: ShelfMap): number {
  return place.arm ? map[place.arm].length : 0;
}

/** The place's name for the title bar, announcements and the breadcrumb. */
export function placeLabel(place: Place, map: ShelfMap): string {
  if (place.kind === 'home' || !place.arm || !place.shelf) return HOME_LABEL;
  const corridor = corridorLabel(place.arm).label;
  const count = corridorCount(place, map);
  let label: string;
  if (count > 1) label = `${corridor}: ${place.shelf.title} (${place.index + 1} de ${count})`;
  else if (corridor === place.shelf.title) label = corridor;
  else label = `${corridor}: ${place.shelf.title}`;
  return place.room ? `${label}, ${ROOMS[place.room].title}` : label;
}

export function documentTitle(place: Place, map: ShelfMap): string {
  return `${placeLabel(place, map)}: orvel`;
}

/** The small upper-case line above a page's title. */
export function placeEyebrow(place: Place, map: ShelfMap): string {
  if (!place.arm || !place.shelf) return '';
  const corridor = corridorLabel(place.arm);
  if (place.room) return `${corridor.label} › ${place.shelf.title} · ATRÁS DA ESTANTE`.toUpperCase();
  const count = corridorCount(place, map);
  const position = count > 1 ? ` · ESTANTE ${place.index + 1} DE ${count}` : '';
  return `${corridor.label}${position} · ${corridor.where}`.toUpperCase();
}

/** How the assistant's key combination reads on this platform (the browser's platform string). */
export function assistantKeys(platform: string): string {
  return /mac/i.test(platform) ? '⌘K' : 'Ctrl+K';
}

/** The lesson room keeps Escape for itself (the handwriting sheet, immersive reading): it never leaves. */
export const escapeLeavesRoom = (place: Place) => place.room !== 'licao';

export function keyHint(place: Place, map: ShelfMap, platform: string): string {
  const keys = assistantKeys(platform);
  if (place.kind === 'home') return `Setas ← ↑ → ↓ entram nos corredores · 0–6 saltam · ${keys} fala com o assistente`;
  if (place.kind === 'room') return escapeLeavesRoom(place) ? 'Esc volta à estante' : '';
  if (corridorCount(place, map) > 1) {
    return 'Role além do fim ou PageUp/PageDown para atravessar as estantes · Esc volta ao Núcleo';
  }
  return `Esc volta ao Núcleo · ${keys} fala com o assistente`;
}
