export interface Slice {
  label: string;
  value: number;
  colour: string;
}

const CENTRE = 100;
const RADIUS = 90;

function point(angle: number, radius: number): [number, number] {
  return [CENTRE + radius * Math.sin(angle), CENTRE - radius * Math.cos(angle)];
}

/** A pie (or donut) with each slice's share as a whole percent and its tooltip. */
export function PieChart({ slices, donut = false, description }: { slices: Slice[]; donut?: boolean; description: string }) {
  const total = slices.reduce((sum, slice) => sum + slice.value, 0);
  let start = 0;
  return (
    <svg className="analytics-pie" viewBox="0 0 200 200" role="img" aria-label={description} data-chart-ready={total > 0 || undefined}>
      {slices.map((slice) => {
        const share = total > 0 ? slice.value / total : 0;
        const end = start + share * 2 * Math.PI;
        const [x1, y1] = point(start, RADIUS);
        const [x2, y2] = point(Math.min(end, start + 2 * Math.PI - 0.0001), RADIUS);
        const [lx, ly] = point((start + end) / 2, donut ? 72 : 58);
        const large = end - start > Math.PI ? 1 : 0;
        start = end;
        const percent = Math.round(share * 100);
        return (
          <g key={slice.label}>
            <path d={`M ${CENTRE} ${CENTRE} L ${x1} ${y1} A ${RADIUS} ${RADIUS} 0 ${large} 1 ${x2} ${y2} Z`} fill={slice.colour}>
              <title>{`${slice.label}: ${slice.value}`}</title>
            </path>
            {percent >= 6 && !donut && (
              <text x={lx} y={ly} textAnchor="middle" className="analytics-pie__label">
                {slice.label} {percent}%
              </text>
            )}
          </g>
        );
      })}
      {donut && <circle cx={CENTRE} cy={CENTRE} r={48} className="analytics-pie__hole" />}
    </svg>
  );
}
