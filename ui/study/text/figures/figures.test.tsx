import { fireEvent, render, screen } from '@testing-library/react';
import { StudyFigure } from './study-figure';
import { readPlot, curveRuns, plotX } from './function-plot';
import { readNumber, readRange } from './figure-record';
import { readTriangle } from './right-triangle-figure';
import { readBars } from './bar-chart-figure';
import { pointerAngle, normaliseDegrees } from './unit-circle';
import type { FigureRecord } from './figure-record';

const polylines = (container: HTMLElement) => Array.from(container.querySelectorAll('polyline[stroke-width="1.8"]'));

describe('figure records', () => {
  it.each<[unknown, number]>([
    [2.5, 2.5], ['7', 7], [' 7 ', 7], [undefined, 9], [null, 9], ['', 9], ['abc', 9], [NaN, 9], [Infinity, 9], [true, 9], [[3], 9],
  ])('readNumber(%j) with fallback 9 gives %d', (value, expected) => {
    expect(readNumber(value, 9)).toBe(expected);
  });

  it.each<[unknown, [number, number]]>([
    [[-1, 'x'], [-1, 2]],
    [[0, 10], [0, 10]],
    [[3, 3], [-2, 2]],
    [[5, 1], [-2, 2]],
    ['0,1', [-2, 2]],
  ])('readRange(%j) falls back end by end, or whole when it does not grow', (value, expected) => {
    expect(readRange(value, [-2, 2])).toEqual(expected);
  });

  it.each<[FigureRecord, { opposite: number; adjacent: number; degrees: number; angleName: string }]>([
    [{}, { opposite: 3, adjacent: 4, degrees: 36.87, angleName: 'θ' }],
    [{ oposto: -5, adjacente: 0, rotulo_angulo: 'α' }, { opposite: 5, adjacent: 4, degrees: 51.34, angleName: 'α' }],
    [{ oposto: 'x', adjacente: '12' }, { opposite: 3, adjacent: 12, degrees: 14.04, angleName: 'θ' }],
  ])('triangle sides from %j', (figure, { degrees, ...sides }) => {
    const triangle = readTriangle(figure);
    expect(triangle).toMatchObject(sides);
    expect(triangle.degrees).toBeCloseTo(degrees, 2);
  });

  it('keeps the first eight bars with a finite value', () => {
    const itens = [{ rotulo: 'nulo', valor: null }, ...Array.from({ length: 10 }, (_, i) => ({ rotulo: `categoria ${i}`, valor: i - 2 }))];
    const bars = readBars({ itens });
    expect(bars.map((b) => b.value)).toEqual([-2, -1, 0, 1, 2, 3, 4, 5]);
    expect(bars[0].label).toBe('categoria ');
  });
});

describe('function plot', () => {
  it('draws ln only where x > 0 and the value lies in the y range', () => {
    const plot = readPlot({ funcoes: [{ nome: 'ln' }] });
    const runs = curveRuns(plot, plot.curves[0]);
    expect(runs).toHaveLength(1);
    const xs = runs[0].split(' ').map((p) => Number(p.split(',')[0]));
    // ln x ≥ −2 from x ≈ 0.135 and ≤ 2 up to x ≈ 7.39: the run starts just right of the y axis
    expect(Math.min(...xs)).toBeGreaterThan(plotX(plot.domain, 0.13));
    expect(Math.max(...xs)).toBeCloseTo(310, 0);
  });

  it('breaks the curve at poles and scales it by a and b', () => {
    const plot = readPlot({ funcoes: [{ nome: 'inversa' }, { nome: 'nada' }, { nome: 'sin', a: '2', b: 0.5, rotulo: 'onda' }] });
    expect(plot.curves.map((c) => c.legend)).toEqual(['1/x', 'onda']);
    expect(curveRuns(plot, plot.curves[0])).toHaveLength(2);
    const wave = curveRuns(plot, plot.curves[1])[0].split(' ');
    expect(wave).toHaveLength(241);
    expect(wave[120]).toBe('168.0,91.0');
  });

  it('draws nothing without a drawable curve or for an unknown kind', () => {
    const { container } = render(
      <>
        <StudyFigure figure={{ kind: 'funcao', funcoes: [{ nome: 'desconhecida' }] }} />
        <StudyFigure figure={{ kind: 'funcao', funcoes: [{ nome: 'exp' }], imagem: [100, 200], dominio: [-1, 1] }} />
        <StudyFigure figure={{ kind: 'pizza', caption: 'x' }} />
        <StudyFigure figure={{ kind: 'barras', itens: [{ rotulo: 'a', valor: 'muito' }] }} />
      </>,
    );
    expect(container.innerHTML).toBe('');
  });

  it('lets the first two curves be reshaped by sliders when interactive', () => {
    const { container } = render(
      <StudyFigure figure={{ kind: 'funcao', interativo: true, caption: 'Seno', funcoes: [{ nome: 'sin' }, { nome: 'cos' }, { nome: 'quadratica' }] }} />,
    );
    expect(screen.getByText('Exploração interativa')).toBeTruthy();
    expect(screen.getByRole('img', { name: 'Seno' })).toBeTruthy();
    expect(screen.getByText('a estica/encolhe na vertical · b comprime/estica na horizontal')).toBeTruthy();
    const sliders = screen.getAllByRole('slider');
    expect(sliders).toHaveLength(4);
    const before = polylines(container)[0].getAttribute('points');
    fireEvent.change(sliders[0], { target: { value: '0.5' } });
    expect(screen.getByText('0.5')).toBeTruthy();
    expect(polylines(container)[0].getAttribute('points')).not.toBe(before);
  });

  it('shows the range ends, axes and legends without interaction', () => {
    render(<StudyFigure figure={{ kind: 'funcao', funcoes: [{ nome: 'cubica' }], dominio: [1, 3], imagem: [-2, 30] }} />);
    expect(screen.getByRole('img', { name: 'gráfico' })).toBeTruthy();
    expect(screen.queryByRole('slider')).toBeNull();
    expect(screen.queryByText('Exploração interativa')).toBeNull();
    for (const tick of ['1.0', '3.0', '-2.0', '30.0', 'x³']) expect(screen.getByText(tick)).toBeTruthy();
  });
});

describe('right triangle, unit circle and bars', () => {
  it('labels the triangle', () => {
    render(<StudyFigure figure={{ kind: 'triangulo_retangulo', caption: 'Triângulo' }} />);
    for (const text of ['θ = 36.9°', 'adjacente = 4', 'oposto = 3', 'hip = 5.00', 'Triângulo']) expect(screen.getByText(text)).toBeTruthy();
    expect(screen.getByRole('img', { name: 'Triângulo' })).toBeTruthy();
  });

  it.each<[number, number]>([[30, 30], [-90, 270], [720.04, 0], [359.96, 0], [123.456, 123.5]])('normalises %d° to %d°', (input, expected) => {
    expect(normaliseDegrees(input)).toBe(expected);
  });

  it.each<[number, number, number]>([
    [226, 100, 0],
    [160, 34, 90],
    [94, 100, 180],
    [160, 166, 270],
  ])('pointer at (%d, %d) of a 320 × 200 box points at %d°', (x, y, degrees) => {
    expect(pointerAngle({ left: 0, top: 0, width: 320, height: 200 }, x, y)).toBe(degrees);
    // the same point on a drawing twice as large, letterboxed sideways
    expect(pointerAngle({ left: 10, top: 0, width: 840, height: 400 }, 10 + 100 + x * 2, y * 2)).toBe(degrees);
  });

  it('shows sine and cosine and follows a drag when interactive', () => {
    render(<StudyFigure figure={{ kind: 'circulo_trigonometrico', interativo: true, angulo_graus: 'x' }} />);
    expect(screen.getByText('30°')).toBeTruthy();
    expect(screen.getByText('sen = 0.500')).toBeTruthy();
    expect(screen.getByText('arraste o ponto')).toBeTruthy();
    const drawing = screen.getByRole('img', { name: 'círculo trigonométrico' });
    drawing.getBoundingClientRect = () => ({ left: 0, top: 0, width: 320, height: 200, x: 0, y: 0, right: 320, bottom: 200, toJSON: () => ({}) });
    fireEvent.pointerDown(drawing, { clientX: 160, clientY: 34, pointerId: 1 });
    expect(screen.getByText('90°')).toBeTruthy();
    expect(screen.getByText('cos = 0.000')).toBeTruthy();
  });

  it('keeps a static unit circle still', () => {
    render(<StudyFigure figure={{ kind: 'circulo_trigonometrico', interativo: 'sim', angulo_graus: 135 }} />);
    fireEvent.pointerDown(screen.getByRole('img'), { clientX: 160, clientY: 34 });
    expect(screen.getByText('135°')).toBeTruthy();
    expect(screen.getByText('cos = -0.707')).toBeTruthy();
    expect(screen.queryByText('arraste o ponto')).toBeNull();
  });

  it('scales bars to the largest size and draws negatives by size', () => {
    const { container } = render(<StudyFigure figure={{ kind: 'barras', itens: [{ rotulo: 'a', valor: -4 }, { rotulo: 'b', valor: '2' }] }} />);
    const heights = Array.from(container.querySelectorAll('rect')).map((r) => Number(r.getAttribute('height')));
    expect(heights).toEqual([148, 74]);
    expect(screen.getByText('-4')).toBeTruthy();
    expect(screen.getByRole('img', { name: 'gráfico de barras' })).toBeTruthy();
  });
});
