import { useMemo, useState } from 'react';
import { paletteColour, VIEW_BOX } from './figure-record';
import { curveRuns, plotX, plotY, type Plot } from './function-plot';

interface FunctionPlotProps {
  plot: Plot;
  interactive: boolean;
  label: string;
}

type Parameters = { a: number; b: number }[];

const SLIDED_CURVES = 2;

function ParameterSlider({ name, value, min, onChange }: { name: 'a' | 'b'; value: number; min: number; onChange: (v: number) => void }) {
  return (
    <label className="figure-slider">
      <span>{name}=</span>
      <input type="range" min={min} max={3} step={0.1} value={value} onChange={(e) => onChange(Number(e.target.value))} />
      <output>{value.toFixed(1)}</output>
    </label>
  );
}

/** A plot of the figure's curves; when interactive the first two curves get a and b sliders. */
export function FunctionPlotFigure({ plot, interactive, label }: FunctionPlotProps) {
  const [parameters, setParameters] = useState<Parameters>(() => plot.curves.slice(0, SLIDED_CURVES).map(({ a, b }) => ({ a, b })));
  const curves = useMemo(
    () => plot.curves.map((curve, i) => (interactive && parameters[i] ? { ...curve, ...parameters[i] } : curve)),
    [plot, interactive, parameters],
  );
  const runs = useMemo(() => curves.map((curve) => curveRuns(plot, curve)), [plot, curves]);
  const [x0, x1] = plot.domain;
  const [y0, y1] = plot.range;
  const setParameter = (i: number, name: 'a' | 'b', value: number) =>
    setParameters((current) => current.map((p, j) => (j === i ? { ...p, [name]: value } : p)));

  return (
    <>
      <svg className="figure-drawing" viewBox={VIEW_BOX} role="img" aria-label={label}>
        <rect className="figure-axis-frame" x={26} y={8} width={284} height={166} />
        {y0 <= 0 && y1 >= 0 && <line className="figure-axis" x1={26} x2={310} y1={plotY(plot.range, 0)} y2={plotY(plot.range, 0)} />}
        {x0 <= 0 && x1 >= 0 && <line className="figure-axis" x1={plotX(plot.domain, 0)} x2={plotX(plot.domain, 0)} y1={8} y2={174} />}
        <text className="figure-tick" x={26} y={188}>{x0.toFixed(1)}</text>
        <text className="figure-tick" x={310} y={188} textAnchor="end">{x1.toFixed(1)}</text>
        <text className="figure-tick" x={22} y={174} textAnchor="end">{y0.toFixed(1)}</text>
        <text className="figure-tick" x={22} y={16} textAnchor="end">{y1.toFixed(1)}</text>
        {runs.map((curveRunsOf, i) =>
          curveRunsOf.map((points, k) => (
            <polyline key={`${i}-${k}`} points={points} fill="none" stroke={paletteColour(i)} strokeWidth={1.8} />
          )),
        )}
        {curves.map((curve, i) => (
          <text key={i} className="figure-legend" x={304} y={20 + i * 12} textAnchor="end" fill={paletteColour(i)}>
            {curve.legend}
          </text>
        ))}
      </svg>
      {interactive && parameters.length > 0 && (
        <div className="figure-controls">
          {parameters.map((p, i) => (
            <div key={i} className="figure-slider-row" style={{ color: paletteColour(i) }}>
              <span>{curves[i].legend}</span>
              <ParameterSlider name="a" value={p.a} min={-3} onChange={(v) => setParameter(i, 'a', v)} />
              <ParameterSlider name="b" value={p.b} min={0.1} onChange={(v) => setParameter(i, 'b', v)} />
            </div>
          ))}
          <p className="figure-note">a estica/encolhe na vertical · b comprime/estica na horizontal</p>
        </div>
      )}
    </>
  );
}
