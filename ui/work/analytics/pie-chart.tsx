import { PIE_CENTRE as CENTRE, PIE_RADIUS as RADIUS, PIE_VIEW, placeLabels } from './pie-labels';

export interface Slice {
  label: string;
  value: number;
  colour: string;
}

function point(angle: number, radius: number): [number, number] {
  return [CENTRE + radius * Math.sin(angle), CENTRE - radius * Math.cos(angle)];
}

/** A pie (or donut) with each slice's share as a whole percent and its tooltip. */
export function PieChart({ slices, donut = false, description }: { slices: Slice[]; donut?: boolean; description: string }) {
  const total = slices.reduce((sum, slice) => sum + slice.value, 0);
  const shares = slices.map((slice) => (total > 0 ? slice.value / total : 0));
  const labels = donut ? [] : placeLabels(shares);
  let start = 0;
  return (
    <svg
      className={donut ? 'analytics-pie' : 'analytics-pie analytics-pie--labelled'}
      viewBox={donut ? '0 0 200 200' : `${PIE_VIEW.x} ${PIE_VIEW.y} ${PIE_VIEW.width} ${PIE_VIEW.height}`}
      role="img"
      aria-label={description}
      data-chart-ready={total > 0 || undefined}
    >
      {slices.map((slice, index) => {
        const share = shares[index];
        const end = start + share * 2 * Math.PI;
        const [x1, y1] = point(start, RADIUS);
        const [x2, y2] = point(Math.min(end, start + 2 * Math.PI - 0.0001), RADIUS);
        const large = end - start > Math.PI ? 1 : 0;
        start = end;
        const place = labels[index];
        return (
          <g key={slice.label}>
            <path d={`M ${CENTRE} ${CENTRE} L ${x1} ${y1} A ${RADIUS} ${RADIUS} 0 ${large} 1 ${x2} ${y2} Z`} fill={slice.colour}>
              <title>{`${slice.label}: ${slice.value}`}</title>
            </path>
            {place && share > 0 && (
              <>
                <polyline points={place.line.join(' ')} className="analytics-pie__leader" stroke={slice.colour} />
                <text x={place.x} y={place.y} textAnchor={place.anchor} className="analytics-pie__label">
                  {slice.label} {Math.round(share * 100)}%
                </text>
              </>
            )}
          </g>
        );
      })}
      {donut && <circle cx={CENTRE} cy={CENTRE} r={48} className="analytics-pie__hole" />}
    </svg>
  );
}
