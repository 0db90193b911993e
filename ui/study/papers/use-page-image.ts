import { useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';

type PageImage = { state: 'loading' } | { state: 'ready'; url: string } | { state: 'none' };

/** The page image, fetched once per paper and page and kept as an object address while the stage lives. */
export function usePageImage(paperId: string, page: number, hasPdf: boolean): PageImage {
  const urls = useRef(new Map<string, string | null>());
  const [, setVersion] = useState(0);
  const key = `${paperId}:${page}`;

  useEffect(() => {
    if (!hasPdf || urls.current.has(key)) return;
    let live = true;
    api.getPaperPageImageBlob(paperId, page, 2).then(
      (blob) => {
        urls.current.set(key, blob instanceof Blob && blob.size > 0 ? URL.createObjectURL(blob) : null);
        if (live) setVersion((v) => v + 1);
      },
      () => {
        urls.current.set(key, null);
        if (live) setVersion((v) => v + 1);
      },
    );
    return () => {
      live = false;
    };
  }, [paperId, page, hasPdf, key]);

  useEffect(() => {
    const map = urls.current;
    return () => {
      for (const url of map.values()) if (url) URL.revokeObjectURL(url);
      map.clear();
    };
  }, []);

  if (!hasPdf) return { state: 'none' };
  if (!urls.current.has(key)) return { state: 'loading' };
  const url = urls.current.get(key);
  return url ? { state: 'ready', url } : { state: 'none' };
}
