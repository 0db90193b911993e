import { progressValue } from './project-model';

/** A 0..100 bar; without a value it stays empty and says so. */
export function ProgressBar({ value, label }: { value: unknown; label: string }) {
  const clamped = progressValue(value);
  return (
    <div
      className="project-bar"
      role="progressbar"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={clamped === null ? undefined : Math.round(clamped)}
      aria-valuetext={clamped === null ? 'Progresso não informado' : `${Math.round(clamped)}%`}
    >
      <span className="project-bar__fill" style={{ width: `${clamped ?? 0}%` }} />
    </div>
  );
}
