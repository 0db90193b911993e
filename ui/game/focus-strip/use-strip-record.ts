import { useEffect, useState } from 'react';
import { HUNT_RECORD_KEY, peekHuntRecord, type HuntRecord } from '../hunts/hunt-record';

/**
 * The record as the focus window sees it: re-read every second and whenever the main
 * window changes or clears storage. This window never writes it.
 */
export function useStripRecord(storage: Storage = window.localStorage): { record: HuntRecord | null; now: number } {
  const [state, setState] = useState(() => ({ record: peekHuntRecord(storage), now: Date.now() }));
  useEffect(() => {
    const reread = () => setState({ record: peekHuntRecord(storage), now: Date.now() });
    const onStorage = (event: StorageEvent) => {
      if (event.key === null || event.key === '' || event.key === HUNT_RECORD_KEY) reread();
    };
    const timer = setInterval(reread, 1000);
    window.addEventListener('storage', onStorage);
    return () => {
      clearInterval(timer);
      window.removeEventListener('storage', onStorage);
    };
  }, [storage]);
  return state;
}
