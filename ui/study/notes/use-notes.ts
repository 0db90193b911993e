import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { accountStorage } from '../../foundation/session/account-storage';
import { currentLocalUserId } from '../../foundation/session/local-user';
import { useLiveRefresh } from '../../foundation/live/use-live-refresh';
import { useStaleCache } from '../../foundation/live/use-stale-cache';
import { boundNotesCache } from './notes-cache-bound';
import { notesCacheName, type Note, type NotesQuery, type TagCount } from './note-rules';

/** The note list for one query (through the stale cache, one copy per query) and the tag summary, reloaded on NOTE. */
export function useNotes(query: NotesQuery) {
  const { q, tag, category } = query;
  const list = useStaleCache<Note[]>(notesCacheName(query), () =>
    api.listNotes<Note[]>({ q: q || undefined, tag: tag || undefined, category: category || undefined }),
  );
  const [tags, setTags] = useState<TagCount[]>([]);
  const tagRead = useRef(0);

  const loadTags = useCallback(async () => {
    const mine = ++tagRead.current;
    try {
      const summary = await api.listTags<{ tags?: TagCount[] }>();
      if (mine === tagRead.current) setTags(Array.isArray(summary?.tags) ? summary.tags : []);
    } catch {
      // The chips simply stay as they were.
    }
  }, []);

  useEffect(() => {
    void loadTags();
  }, [loadTags]);

  useEffect(() => {
    if (list.at !== null && !list.stale) boundNotesCache(accountStorage, currentLocalUserId());
  }, [list.at, list.stale]);

  const { reload } = list;
  const reloadAll = useCallback(() => Promise.all([reload(), loadTags()]).then(() => undefined), [reload, loadTags]);
  useLiveRefresh(reloadAll, ['NOTE']);

  return { ...list, notes: list.data, tags, reloadAll };
}
