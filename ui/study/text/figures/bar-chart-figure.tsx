import { paletteColour, readFiniteNumber, readList, readRecord, readText, VIEW_BOX, type FigureRecord } from './figure-record';

export interface BarItem {
  label: string;
  value: number;
  raw: string;
}

/** The first eight items with a finite value. */
export function readBars(figure: FigureRecord): BarItem[] {
  const bars: BarItem[] = [];
  for (const raw of readList(figure.itens)) {
    const item = readRecord(raw);
    const value = readFiniteNumber(item.valor);
    if (value === null) continue;
    bars.push({ label: readText(item.rotulo).slice(0, 10), value, raw: String(item.valor) });
    if (bars.length === 8) break;
  }
  return bars;
}

export function BarChartFigure({ bars, label }: { bars: BarItem[]; label: string }) {
  const largest = Math.max(...bars.map((bar) => Math.abs(bar.value))) || 1;
  const slot = 278 / bars.length;
  return (
    <svg className="figure-drawing" viewBox={VIEW_BOX} role="img" aria-label={label}>
      <line className="figure-axis" x1={26} x2={306} y1={170} y2={170} />
      {bars.map((bar, i) => {
        const height = (Math.abs(bar.value) / largest) * 148;
        const left = 26 + i * slot + 4;
        const middle = left + (slot - 8) / 2;
        return (
          <g key={i}>
            <rect x={left} y={170 - height} width={slot - 8} height={height} fill={paletteColour(i)} fillOpacity={0.75} />
            <text className="figure-tick" x={middle} y={184} textAnchor="middle">{bar.label}</text>
            <text className="figure-label" x={middle} y={166 - height} textAnchor="middle">{bar.raw}</text>
          </g>
        );
      })}
    </svg>
  );
}
