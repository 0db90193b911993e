import './meter.css';

/** A thin progress bar; the figure it stands for is always written next to it. */
export function Meter({ percent, label, tone }: { percent: number; label: string; tone?: 'bad' | 'ok' | 'gold' | 'warning' }) {
  const value = Math.max(0, Math.min(100, percent));
  return (
    <span
      className={`game-meter${tone ? ` game-meter--${tone}` : ''}`}
      role="progressbar"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={Math.round(value)}
    >
      <span style={{ width: `${value}%` }} />
    </span>
  );
}
