import { useEffect, useRef, useState } from 'react';
import type uPlot from 'uplot';

export interface ChartSeries {
  label: string;
  /** A CSS colour or a theme variable such as "var(--ok)". */
  colour: string;
  values: number[];
  /** The tooltip's value text, e.g. (v) => `${v} pts`. */
  format?: (value: number) => string;
}

interface UplotChartProps {
  kind: 'line' | 'area' | 'bars';
  /** The x-axis texts, one per value. */
  labels: string[];
  series: ChartSeries[];
  /** What the chart shows, for assistive technology. */
  description: string;
  height?: number;
}

// The charting library is loaded on first use, so only the progress page pays for it.
let library: Promise<typeof uPlot> | null = null;
function loadLibrary(): Promise<typeof uPlot> {
  library ??= Promise.all([import('uplot'), import('uplot/dist/uPlot.min.css')]).then(([module]) => module.default);
  return library;
}

/** Canvas needs real colours: theme variables are read from the document. */
function resolveColour(element: Element, colour: string): string {
  const variable = /^var\((--[\w-]+)\)$/.exec(colour)?.[1];
  if (!variable) return colour;
  return getComputedStyle(element).getPropertyValue(variable).trim() || '#888';
}

const alpha = (colour: string, opacity: number) => `color-mix(in srgb, ${colour} ${Math.round(opacity * 100)}%, transparent)`;

/** A line, area or bar chart with a hover legend as its tooltip. */
export function UplotChart({ kind, labels, series, description, height = 200 }: UplotChartProps) {
  const box = useRef<HTMLDivElement>(null);
  const [ready, setReady] = useState(false);

  useEffect(() => {
    const element = box.current;
    if (!element) return;
    let chart: uPlot | null = null;
    let cancelled = false;
    let resize: ResizeObserver | null = null;
    void loadLibrary().then((UPlot) => {
      if (cancelled) return;
      const colours = series.map((entry) => resolveColour(element, entry.colour));
      const bars = kind === 'bars' ? UPlot.paths.bars!({ size: [0.6, 48] }) : undefined;
      const options: uPlot.Options = {
        width: Math.max(200, element.clientWidth || 480),
        height,
        scales: {
          // A lone day gets room on both sides, or it would be drawn with no width at all.
          x: { time: false, range: (_u, min, max) => (kind === 'bars' || min === max ? [min - 0.5, max + 0.5] : [min, max]) },
          // Counts: the value axis starts at 0, so a bar's height is its value.
          y: { range: (_u, _min, max) => [0, max > 0 ? max * 1.1 : 1] },
        },
        axes: [
          {
            values: (_u, ticks) => ticks.map((tick) => (Number.isInteger(tick) ? (labels[tick] ?? '') : '')),
            stroke: resolveColour(element, 'var(--color-text-muted)'),
            grid: { show: false },
          },
          { stroke: resolveColour(element, 'var(--color-text-muted)'), grid: { stroke: alpha(resolveColour(element, 'var(--color-text-muted)'), 0.15) } },
        ],
        series: [
          { label: 'Dia', value: (_u, index) => (index == null ? '' : (labels[index] ?? '')) },
          ...series.map((entry, index) => ({
            label: entry.label,
            stroke: colours[index],
            width: kind === 'bars' ? 0 : 2,
            fill: kind === 'line' ? undefined : alpha(colours[index], kind === 'bars' ? 0.85 : 0.25),
            paths: bars,
            points: { show: kind === 'line' || labels.length === 1 },
            value: (_u: uPlot, value: number | null) => (value == null ? '' : (entry.format?.(value) ?? String(value))),
          })),
        ],
        legend: { show: true, live: true },
        cursor: { drag: { x: false, y: false } },
      };
      const data: uPlot.AlignedData = [labels.map((_label, index) => index), ...series.map((entry) => entry.values)];
      chart = new UPlot(options, data, element);
      resize = new ResizeObserver(() => chart?.setSize({ width: Math.max(200, element.clientWidth), height }));
      resize.observe(element);
      setReady(true);
    });
    return () => {
      cancelled = true;
      resize?.disconnect();
      chart?.destroy();
    };
  }, [kind, labels, series, height]);

  return (
    <div className="analytics-chart" role="img" aria-label={description} data-chart-ready={ready || undefined}>
      <div ref={box} className="analytics-chart__canvas" style={{ minHeight: height }} />
    </div>
  );
}
