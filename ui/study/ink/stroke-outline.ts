import { getStroke } from 'perfect-freehand';

/** Pressure-sensitive ink: the stroke record, its outline polygon and how it lands on a 2D canvas. */

export type PointerKind = 'pen' | 'touch' | 'mouse';

/** [x, y, pressure] in CSS pixels relative to the drawing surface; pressure in [0, 1]. */
export type InkPoint = [number, number, number];

export type OutlinePoint = [number, number];

export interface Stroke {
  colour: string;
  /** Diameter in CSS pixels at pressure 0.5. */
  width: number;
  eraser: boolean;
  pointerKind: PointerKind;
  points: InkPoint[];
  /** The finished outline, made once when the stroke ends. */
  outline?: OutlinePoint[];
}

/** Segments of the polygon that stands for a stroke of a single point. */
const DOT_SEGMENTS = 20;

export function strokeSize(stroke: Pick<Stroke, 'width' | 'eraser'>): number {
  return stroke.eraser ? stroke.width * 3 : stroke.width;
}

/**
 * The outline polygon of a stroke. An unfinished stroke keeps its end following the pointer;
 * a single point becomes a round dot of the stroke's diameter, so a tap leaves a mark.
 */
export function outlineStroke(stroke: Stroke, finished: boolean): OutlinePoint[] {
  const size = strokeSize(stroke);
  if (stroke.points.length === 0) return [];
  if (isSinglePoint(stroke.points)) {
    const [x, y] = stroke.points[0];
    return dotPolygon(x, y, size / 2);
  }
  return getStroke(stroke.points, {
    size,
    // Erasers keep a constant width; ink grows with pressure (diameter = size at pressure 0.5).
    thinning: stroke.eraser ? 0 : 0.55,
    smoothing: 0.65,
    streamline: 0.4,
    // Only a pen reports a meaningful pressure; fingers and mice get one from drawing speed.
    simulatePressure: stroke.pointerKind !== 'pen',
    start: { cap: true },
    end: { cap: true },
    last: finished,
  }) as OutlinePoint[];
}

/** Caches the finished outline on the stroke and returns it. */
export function finishStroke(stroke: Stroke): OutlinePoint[] {
  stroke.outline = outlineStroke(stroke, true);
  return stroke.outline;
}

/**
 * Fills the stroke's outline (the cached one when finished, else a fresh unfinished one).
 * Erasers remove ink below them instead of painting.
 */
export function drawStroke(ctx: CanvasRenderingContext2D, stroke: Stroke): void {
  const outline = stroke.outline ?? outlineStroke(stroke, false);
  if (outline.length < 3) return;
  ctx.save();
  ctx.globalCompositeOperation = stroke.eraser ? 'destination-out' : 'source-over';
  ctx.fillStyle = stroke.eraser ? '#000' : stroke.colour;
  ctx.beginPath();
  ctx.moveTo(outline[0][0], outline[0][1]);
  for (let i = 1; i < outline.length; i += 1) ctx.lineTo(outline[i][0], outline[i][1]);
  ctx.closePath();
  ctx.fill();
  ctx.restore();
}

function isSinglePoint(points: InkPoint[]): boolean {
  const [x, y] = points[0];
  return points.every((p) => p[0] === x && p[1] === y);
}

function dotPolygon(x: number, y: number, radius: number): OutlinePoint[] {
  const polygon: OutlinePoint[] = [];
  for (let i = 0; i < DOT_SEGMENTS; i += 1) {
    const angle = (i / DOT_SEGMENTS) * Math.PI * 2;
    polygon.push([x + Math.cos(angle) * radius, y + Math.sin(angle) * radius]);
  }
  return polygon;
}
