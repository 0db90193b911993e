import { useEffect, useRef, useState, type RefObject } from 'react';
import { documentTitle } from './place-label';
import type { Place } from './routes';
import { toScenePlace, type SceneEngine } from './scene-port';
import type { ShelfMap } from './shelf-map';

/**
 * The place the tesseract shows. Every place change inside goes to the scene and the page follows
 * the flight; the first arrival after signing in is a jump, and `firstArrived` starts the intro
 * then. Signing out forgets the place, so the next sign-in arrives afresh.
 */
export function useShownPlace(
  engine: SceneEngine | null,
  signedIn: boolean,
  inside: boolean,
  place: Place,
  map: ShelfMap,
  firstArrived: (place: Place) => void,
): { shown: Place | null; shownRef: RefObject<Place | null> } {
  const [shown, setShown] = useState<Place | null>(null);
  const shownRef = useRef<Place | null>(null);
  const firstArrival = useRef(true);
  const latestFirstArrived = useRef(firstArrived);
  latestFirstArrived.current = firstArrived;

  useEffect(() => {
    if (!engine || signedIn) return;
    firstArrival.current = true;
    shownRef.current = null;
    setShown(null);
  }, [engine, signedIn]);

  useEffect(() => {
    if (!engine || !inside || place.blocked) return;
    const previous = shownRef.current;
    shownRef.current = place;
    setShown(place);
    document.title = documentTitle(place, map);
    const moved = !previous || previous.slot !== place.slot || previous.position.join() !== place.position.join();
    if (!moved) return;
    const first = firstArrival.current;
    firstArrival.current = false;
    engine.go(toScenePlace(place), { instant: first });
    if (first) latestFirstArrived.current(place);
  }, [engine, inside, place, map]);

  return { shown, shownRef };
}
