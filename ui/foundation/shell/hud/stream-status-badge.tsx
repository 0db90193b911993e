import type { StreamStatus } from '../../live/live-event';
import { useStreamStatus } from '../../live/use-stream-status';

const LABELS: Readonly<Record<Exclude<StreamStatus, 'off'>, { text: string; tone: string }>> = {
  live: { text: 'AO VIVO', tone: 'ok' },
  connecting: { text: 'CONECTANDO', tone: 'warning' },
  reconnecting: { text: 'RECONECTANDO', tone: 'warning' },
  degraded: { text: 'INSTÁVEL', tone: 'bad' },
};

/** The stream's state; a status region that stays in place, so each change is announced. */
export function StreamStatusBadge() {
  const status = useStreamStatus();
  const label = status === 'off' ? null : LABELS[status];
  return (
    <span role="status" className="ov-stream-region">
      {label && (
        <span className={`ov-stream ov-stream--${label.tone}`} title="Canal de eventos em tempo real" data-status={status}>
          {label.text}
        </span>
      )}
    </span>
  );
}
