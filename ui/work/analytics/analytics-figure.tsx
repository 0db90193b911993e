import { number } from './analytics-rules';

/** One figure card: a label over a number in pt-BR grouping. */
export function Figure({ label, value, suffix = '', tone }: { label: string; value: number; suffix?: string; tone?: string }) {
  return (
    <div className={`analytics-card${tone ? ` analytics-tone-${tone}` : ''}`}>
      <span className="analytics-card__label">{label}</span>
      <span className="analytics-card__value">
        {number(value)}
        {suffix}
      </span>
    </div>
  );
}
