import { readNumber, readText, VIEW_BOX, type FigureRecord } from './figure-record';

/** A side length: its size, or the default when missing, zero or not a number. */
const side = (value: unknown, fallback: number) => Math.abs(readNumber(value, fallback)) || fallback;

export function readTriangle(figure: FigureRecord) {
  const opposite = side(figure.oposto, 3);
  const adjacent = side(figure.adjacente, 4);
  return {
    opposite,
    adjacent,
    hypotenuse: Math.hypot(opposite, adjacent),
    degrees: (Math.atan2(opposite, adjacent) * 180) / Math.PI,
    angleName: readText(figure.rotulo_angulo) || 'θ',
  };
}

export function RightTriangleFigure({ figure, label }: { figure: FigureRecord; label: string }) {
  const { opposite, adjacent, hypotenuse, degrees, angleName } = readTriangle(figure);
  const k = Math.min(230 / adjacent, 140 / opposite);
  const right = 46 + adjacent * k;
  const top = 166 - opposite * k;
  const radians = (degrees * Math.PI) / 180;
  const arcEnd = `${(46 + 22 * Math.cos(radians)).toFixed(1)} ${(166 - 22 * Math.sin(radians)).toFixed(1)}`;
  return (
    <svg className="figure-drawing" viewBox={VIEW_BOX} role="img" aria-label={label}>
      <polygon className="figure-shape" points={`46,166 ${right},166 ${right},${top}`} />
      <polyline className="figure-mark" points={`${right - 12},166 ${right - 12},154 ${right},154`} fill="none" />
      <path className="figure-mark" d={`M 68 166 A 22 22 0 0 0 ${arcEnd}`} fill="none" />
      <text className="figure-label" x={74} y={160}>{`${angleName} = ${degrees.toFixed(1)}°`}</text>
      <text className="figure-label" x={(46 + right) / 2} y={184} textAnchor="middle">{`adjacente = ${adjacent}`}</text>
      <text className="figure-label" x={right + 6} y={(166 + top) / 2} textAnchor="start">{`oposto = ${opposite}`}</text>
      <text className="figure-label" x={(46 + right) / 2 - 10} y={(166 + top) / 2 - 8} textAnchor="end">{`hip = ${hypotenuse.toFixed(2)}`}</text>
    </svg>
  );
}
