import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { messageOr } from '../../foundation/errors/error-message';

export interface Track {
  id: string;
  title?: string;
  level?: number | null;
  status?: string;
}

const SWITCHABLE = new Set(['ACTIVE', 'PAUSED']);

/**
 * The study tracks whose daily lesson can be switched, and the switching. Every track whose
 * change is in flight stays marked until its own change ends, whatever the others do.
 */
export function useTrackSwitches(studyOn: boolean, onTracksChanged: () => unknown) {
  const [tracks, setTracks] = useState<Track[] | null>(null);
  const [changing, setChanging] = useState<ReadonlySet<string>>(new Set());
  const [error, setError] = useState('');
  const generation = useRef(0);

  const load = useCallback(async () => {
    const mine = ++generation.current;
    if (!studyOn) {
      setTracks([]);
      return;
    }
    try {
      const answer = await api.listStudyTracks();
      if (mine !== generation.current) return;
      setTracks(Array.isArray(answer) ? (answer as Track[]).filter((track) => SWITCHABLE.has(track.status ?? '')) : []);
    } catch {
      if (mine !== generation.current) return;
      setTracks(null);
      setError('As trilhas não responderam: a lição do dia não pode ser ligada ou pausada agora.');
    }
  }, [studyOn]);

  useEffect(() => {
    void load();
    return () => {
      generation.current += 1;
    };
  }, [load]);

  const mark = (id: string, on: boolean) =>
    setChanging((current) => {
      const next = new Set(current);
      if (on) next.add(id);
      else next.delete(id);
      return next;
    });

  const toggle = async (track: Track) => {
    mark(track.id, true);
    setError('');
    try {
      await api.updateStudyTrack(track.id, { status: track.status === 'ACTIVE' ? 'PAUSED' : 'ACTIVE' });
      await load();
      await onTracksChanged();
    } catch (failure) {
      setError(messageOr(failure, 'Não foi possível mudar a rotina.'));
    } finally {
      mark(track.id, false);
    }
  };

  return { tracks, changing, error, toggle };
}
