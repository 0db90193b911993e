import { readList, readNumber, readRange, readRecord, readText, type FigureRecord } from './figure-record';

interface PlotFunction {
  f: (x: number) => number;
  legend: string;
}

export const PLOT_FUNCTIONS: Readonly<Record<string, PlotFunction>> = {
  sin: { f: Math.sin, legend: 'sen(x)' },
  cos: { f: Math.cos, legend: 'cos(x)' },
  tan: { f: Math.tan, legend: 'tan(x)' },
  exp: { f: Math.exp, legend: 'eˣ' },
  ln: { f: Math.log, legend: 'ln(x)' },
  log: { f: Math.log10, legend: 'log(x)' },
  log2: { f: Math.log2, legend: 'log₂(x)' },
  sqrt: { f: Math.sqrt, legend: '√x' },
  quadratica: { f: (x) => x * x, legend: 'x²' },
  cubica: { f: (x) => x * x * x, legend: 'x³' },
  inversa: { f: (x) => 1 / x, legend: '1/x' },
  modulo: { f: Math.abs, legend: '|x|' },
};

export interface PlotCurve {
  f: (x: number) => number;
  legend: string;
  a: number;
  b: number;
}

export interface Plot {
  domain: [number, number];
  range: [number, number];
  curves: PlotCurve[];
}

const DEFAULT_DOMAIN: [number, number] = [-6.3, 6.3];
const DEFAULT_RANGE: [number, number] = [-2, 2];
const SAMPLES = 240;

/** The curves of a "funcao" figure; entries naming no known function are skipped. */
export function readPlot(figure: FigureRecord): Plot {
  const curves: PlotCurve[] = [];
  for (const raw of readList(figure.funcoes)) {
    const entry = readRecord(raw);
    const known = Object.hasOwn(PLOT_FUNCTIONS, readText(entry.nome)) ? PLOT_FUNCTIONS[readText(entry.nome)] : undefined;
    if (!known) continue;
    curves.push({ f: known.f, legend: readText(entry.rotulo) || known.legend, a: readNumber(entry.a, 1), b: readNumber(entry.b, 1) });
  }
  return { domain: readRange(figure.dominio, DEFAULT_DOMAIN), range: readRange(figure.imagem, DEFAULT_RANGE), curves };
}

export const plotX = ([x0, x1]: [number, number], x: number) => 26 + ((x - x0) / (x1 - x0)) * 284;
export const plotY = ([y0, y1]: [number, number], y: number) => 174 - ((y - y0) / (y1 - y0)) * 166;

/**
 * SVG polyline point lists of y = a·f(b·x): the curve breaks wherever it leaves
 * the visible range or is undefined, and single points are dropped.
 */
export function curveRuns(plot: Plot, curve: PlotCurve): string[] {
  const [x0, x1] = plot.domain;
  const [y0, y1] = plot.range;
  const runs: string[] = [];
  let run: string[] = [];
  const endRun = () => {
    if (run.length >= 2) runs.push(run.join(' '));
    run = [];
  };
  for (let d = 0; d <= SAMPLES; d++) {
    const x = x0 + ((x1 - x0) * d) / SAMPLES;
    const y = curve.a * curve.f(curve.b * x);
    if (Number.isFinite(y) && y >= y0 && y <= y1) {
      run.push(`${plotX(plot.domain, x).toFixed(1)},${plotY(plot.range, y).toFixed(1)}`);
    } else endRun();
  }
  endRun();
  return runs;
}
