import { useState, type PointerEvent } from 'react';
import { VIEW_BOX } from './figure-record';
import { CIRCLE, angleArcPath, normaliseDegrees, pointerAngle } from './unit-circle';

interface UnitCircleProps {
  initialDegrees: number;
  interactive: boolean;
  label: string;
}

export function UnitCircleFigure({ initialDegrees, interactive, label }: UnitCircleProps) {
  const [degrees, setDegrees] = useState(() => normaliseDegrees(initialDegrees));
  const radians = (degrees * Math.PI) / 180;
  const cos = Math.cos(radians);
  const sin = Math.sin(radians);
  const px = CIRCLE.cx + CIRCLE.r * cos;
  const py = CIRCLE.cy - CIRCLE.r * sin;

  const follow = (event: PointerEvent<SVGSVGElement>) => {
    setDegrees(pointerAngle(event.currentTarget.getBoundingClientRect(), event.clientX, event.clientY));
  };
  const pointerHandlers = interactive
    ? {
        onPointerDown: (event: PointerEvent<SVGSVGElement>) => {
          event.currentTarget.setPointerCapture?.(event.pointerId);
          follow(event);
        },
        onPointerMove: (event: PointerEvent<SVGSVGElement>) => {
          if (event.currentTarget.hasPointerCapture?.(event.pointerId)) follow(event);
        },
      }
    : {};

  return (
    <svg
      className={interactive ? 'figure-drawing figure-drawing--draggable' : 'figure-drawing'}
      viewBox={VIEW_BOX}
      role="img"
      aria-label={label}
      {...pointerHandlers}
    >
      <line className="figure-axis" x1={CIRCLE.cx - 86} x2={CIRCLE.cx + 86} y1={CIRCLE.cy} y2={CIRCLE.cy} />
      <line className="figure-axis" x1={CIRCLE.cx} x2={CIRCLE.cx} y1={CIRCLE.cy - 86} y2={CIRCLE.cy + 86} />
      <circle className="figure-shape" cx={CIRCLE.cx} cy={CIRCLE.cy} r={CIRCLE.r} fill="none" />
      <path className="figure-mark" d={angleArcPath(degrees, 20)} fill="none" />
      <line x1={px} x2={px} y1={CIRCLE.cy} y2={py} stroke="#34d399" strokeDasharray="4 3" strokeWidth={1.5} />
      <line x1={CIRCLE.cx} x2={px} y1={CIRCLE.cy} y2={CIRCLE.cy} stroke="#fbbf24" strokeDasharray="4 3" strokeWidth={1.5} />
      <line className="figure-radius" x1={CIRCLE.cx} x2={px} y1={CIRCLE.cy} y2={py} />
      {interactive && <circle cx={px} cy={py} r={16} fill="transparent" />}
      <circle className="figure-point" cx={px} cy={py} r={interactive ? 6 : 4} />
      <text className="figure-label" x={CIRCLE.cx + 24} y={CIRCLE.cy - 6}>{`${Math.round(degrees)}°`}</text>
      <text className="figure-label" x={8} y={20} fill="#34d399">{`sen = ${sin.toFixed(3)}`}</text>
      <text className="figure-label" x={8} y={36} fill="#fbbf24">{`cos = ${cos.toFixed(3)}`}</text>
      {interactive && <text className="figure-hint" x={312} y={192} textAnchor="end">arraste o ponto</text>}
    </svg>
  );
}
