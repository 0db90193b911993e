import { useCallback, useEffect, useRef, useState } from 'react';
import { accountStorage } from '../../foundation/session/account-storage';
import { HUNT_RECORD_KEY, readHuntRecord, writeHuntRecord, type HuntRecord } from './hunt-record';

/**
 * The main window's copy of the active-hunt record: read at mount, re-read when another
 * window changes storage, written only through `save`. The ref always holds the latest
 * value so flows started from events never act on a stale record.
 */
export function useHuntRecord() {
  const [record, setRecord] = useState<HuntRecord | null>(() => readHuntRecord(accountStorage));
  const latest = useRef(record);

  const publish = useCallback((next: HuntRecord | null) => {
    latest.current = next;
    setRecord(next);
  }, []);

  const save = useCallback(
    (next: HuntRecord | null) => {
      writeHuntRecord(accountStorage, next);
      publish(next);
    },
    [publish],
  );

  const clear = useCallback(
    (sessionId: string) => {
      if (latest.current?.sessionId === sessionId) save(null);
    },
    [save],
  );

  useEffect(() => {
    const onStorage = (event: StorageEvent) => {
      if (event.key === null || event.key === HUNT_RECORD_KEY) publish(readHuntRecord(accountStorage));
    };
    window.addEventListener('storage', onStorage);
    return () => window.removeEventListener('storage', onStorage);
  }, [publish]);

  return { record, latest, save, clear };
}
