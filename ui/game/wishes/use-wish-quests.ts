import { useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import type { LinkedQuest } from './wish-texts';

/**
 * A wish's linked quests: read when the card is first shown and again each time `version`
 * changes (quest events, changes of wishes), the newest read winning. A failure reads as none.
 */
export function useWishQuests(wishId: string, version: number): LinkedQuest[] | null {
  const [quests, setQuests] = useState<LinkedQuest[] | null>(null);
  const read = useRef(0);
  useEffect(() => {
    const mine = ++read.current;
    api.getWishQuests(wishId).then(
      (answer) => mine === read.current && setQuests(Array.isArray(answer) ? (answer as LinkedQuest[]) : []),
      () => mine === read.current && setQuests((current) => current ?? []),
    );
  }, [wishId, version]);
  useEffect(
    () => () => {
      read.current += 1;
    },
    [],
  );
  return quests;
}
