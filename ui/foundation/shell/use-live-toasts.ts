import { useEffect, useRef } from 'react';
import { notify } from '../host/notifications';
import { useEventStream } from '../live/window-event-stream';
import { liveEventToast } from './live-event-toast';
import type { StudyTrackSummary } from './shelf-map';

/** Toasts notable live events, and raises a desktop notification when the window is hidden. */
export function useLiveToasts(enabled: boolean, tracks: readonly StudyTrackSummary[], toast: (text: string) => void): void {
  const stream = useEventStream();
  const latest = useRef({ tracks, toast });
  latest.current = { tracks, toast };

  useEffect(() => {
    if (!enabled) return;
    return stream.subscribe((event) => {
      if (event.event_type === 'SYNC') return;
      const text = liveEventToast(event, latest.current.tracks);
      if (!text) return;
      latest.current.toast(text);
      if (document.hidden) void notify('orvel', text);
    });
  }, [enabled, stream]);
}
