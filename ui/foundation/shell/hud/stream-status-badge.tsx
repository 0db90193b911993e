import type { StreamStatus } from '../../live/live-event';
import { useStreamStatus } from '../../live/use-stream-status';

const LABELS: Readonly<Record<Exclude<StreamStatus, 'off'>, { text: string; tone: string }>> = {
  live: { text: 'AO VIVO', tone: 'ok' },
  connecting: { text: 'CONECTANDO', tone: 'warning' },
  reconnecting: { text: 'RECONECTANDO', tone: 'warning' },
  degraded: { text: 'INSTÁVEL', tone: 'bad' },
};

export function StreamStatusBadge() {
  const status = useStreamStatus();
  if (status === 'off') return null;
  const { text, tone } = LABELS[status];
  return (
    <span className={`ov-stream ov-stream--${tone}`} title="Canal de eventos em tempo real" data-status={status}>
      {text}
    </span>
  );
}
