// Measures, in the browser, the time from a pointer event to drawn pixels while a 2,000-point
// stroke is written on the ink sheet's engine, against drawing the same polyline plainly.
import { InkSurface } from '../../../ui/study/ink/ink-surface';

const POINTS = 2000;
const ROUNDS = 5;
const quantile = (values: number[], q: number) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) * q)];
const median = (values: number[]) => quantile(values, 0.5);

/** A pen writing loops across the sheet, its pressure rising and falling. */
function path(): { x: number; y: number; pressure: number }[] {
  return Array.from({ length: POINTS }, (_, i) => {
    const t = i / POINTS;
    return { x: 60 + t * 880 + Math.cos(i / 9) * 25, y: 350 + Math.sin(t * 12) * 200 + Math.sin(i / 9) * 25, pressure: 0.3 + 0.5 * Math.abs(Math.sin(i / 40)) };
  });
}

const pointer = (p: { x: number; y: number; pressure: number }) =>
  ({ pointerId: 1, pointerType: 'pen', clientX: p.x, clientY: p.y, pressure: p.pressure, width: 1, height: 1, buttons: 1 }) as PointerEvent;

/** Each event: samples added, then the frame drawn at once (what one display refresh would show). */
function outlined(canvas: HTMLCanvasElement, points: ReturnType<typeof path>): number[] {
  const surface = new InkSurface(canvas, () => ({ colour: '#e4e7f5', width: 4, eraser: false, mode: 'auto' }), () => undefined);
  surface.resize(1000, 700, 1);
  const times: number[] = [];
  surface.pointerDown(pointer(points[0]));
  for (let i = 1; i < points.length; i += 1) {
    const start = performance.now();
    surface.pointerMove(pointer(points[i]));
    surface.renderFrame();
    canvas.getContext('2d')!.getImageData(0, 0, 1, 1);
    times.push(performance.now() - start);
  }
  surface.pointerUp(pointer(points[points.length - 1]));
  surface.dispose();
  return times;
}

/** The same frames with the stroke as a plain polyline of the same points. */
function polyline(canvas: HTMLCanvasElement, points: ReturnType<typeof path>): number[] {
  canvas.width = 1000;
  canvas.height = 700;
  const ctx = canvas.getContext('2d')!;
  const base = document.createElement('canvas');
  base.width = 1000;
  base.height = 700;
  const times: number[] = [];
  for (let i = 1; i < points.length; i += 1) {
    const start = performance.now();
    ctx.clearRect(0, 0, 1000, 700);
    ctx.drawImage(base, 0, 0);
    ctx.strokeStyle = '#e4e7f5';
    ctx.lineWidth = 4;
    ctx.lineCap = 'round';
    ctx.lineJoin = 'round';
    ctx.beginPath();
    ctx.moveTo(points[0].x, points[0].y);
    for (let j = 1; j <= i; j += 1) ctx.lineTo(points[j].x, points[j].y);
    ctx.stroke();
    ctx.getImageData(0, 0, 1, 1);
    times.push(performance.now() - start);
  }
  return times;
}

(window as unknown as { runInkBench: () => Promise<unknown> }).runInkBench = async () => {
  const canvas = document.getElementById('sheet') as HTMLCanvasElement;
  const points = path();
  const totals = { outlined: [] as number[], polyline: [] as number[], worstOutlined: [] as number[], worstPolyline: [] as number[], p95Outlined: [] as number[], p95Polyline: [] as number[], lastTenthOutlined: [] as number[] };
  for (let round = 0; round < ROUNDS; round += 1) {
    const ink = outlined(canvas, points);
    const plain = polyline(canvas, points);
    totals.outlined.push(ink.reduce((a, b) => a + b, 0));
    totals.polyline.push(plain.reduce((a, b) => a + b, 0));
    totals.worstOutlined.push(Math.max(...ink));
    totals.worstPolyline.push(Math.max(...plain));
    totals.p95Outlined.push(quantile(ink, 0.95));
    totals.p95Polyline.push(quantile(plain, 0.95));
    totals.lastTenthOutlined.push(median(ink.slice(-POINTS / 10)));
    await new Promise((resolve) => setTimeout(resolve, 0));
  }
  return Object.fromEntries(Object.entries(totals).map(([name, values]) => [name, median(values)]));
};
