export interface TilePoint {
  readonly x: number;
  readonly y: number;
  /** Text points take the light tile; outline points the ramp. */
  readonly text: boolean;
}

export interface BoxLike {
  readonly left: number;
  readonly top: number;
  readonly right: number;
  readonly bottom: number;
  readonly width: number;
  readonly height: number;
}

export const MAX_FORM_TILES = 1900;
/**
 * Points gathered before thinning. Page content decides how many lines a panel holds
 * (one formula can be a line of a million pixels), so sampling stops at this budget,
 * only what is on screen is sampled, and only so many text nodes are looked at.
 */
const SAMPLE_BUDGET = MAX_FORM_TILES * 3;
const MAX_TEXT_NODES = 4000;

interface Span {
  readonly from: number;
  readonly to: number;
}

const clip = (from: number, to: number, span: Span): Span | null => {
  const clipped = { from: Math.max(from, span.from), to: Math.min(to, span.to) };
  return clipped.from <= clipped.to ? clipped : null;
};

/** Points along lines, inside the screen, up to the budget. */
export class TileSamples {
  readonly points: TilePoint[] = [];

  constructor(
    private readonly screen: { x: Span; y: Span },
    private readonly budget = SAMPLE_BUDGET,
  ) {}

  get full(): boolean {
    return this.points.length >= this.budget;
  }

  /** Points `step` apart from x0 to x1 at height y, anchored at x0 so clipping does not shift them. */
  row(x0: number, x1: number, y: number, step: number, text: boolean): void {
    if (y < this.screen.y.from || y > this.screen.y.to) return;
    const span = clip(x0, x1, this.screen.x);
    if (!span) return;
    for (let x = x0 + Math.ceil((span.from - x0) / step) * step; x <= span.to && !this.full; x += step) {
      this.points.push({ x, y, text });
    }
  }

  column(x: number, y0: number, y1: number, step: number): void {
    if (x < this.screen.x.from || x > this.screen.x.to) return;
    const span = clip(y0, y1, this.screen.y);
    if (!span) return;
    for (let y = y0 + Math.ceil((span.from - y0) / step) * step; y <= span.to && !this.full; y += step) {
      this.points.push({ x, y, text: false });
    }
  }

  perimeter(box: BoxLike, step: number): void {
    this.row(box.left, box.right, box.top, step, false);
    this.row(box.left, box.right, box.bottom, step, false);
    this.column(box.left, box.top + step, box.bottom - step, step);
    this.column(box.right, box.top + step, box.bottom - step, step);
  }
}

/** Keeps at most `max` points, dropped evenly so the outline stays whole. */
export function thinEvenly<T>(points: readonly T[], max: number): T[] {
  if (points.length <= max) return [...points];
  const kept: T[] = [];
  const stride = points.length / max;
  for (let i = 0; i < max; i++) kept.push(points[Math.floor(i * stride)]);
  return kept;
}

/** Tile targets for a panel: its border, the bottom of its header strips and its text lines (CSS px). */
export function samplePanel(panel: Element, compact: boolean): TilePoint[] {
  const border = compact ? 12 : 9;
  const strip = compact ? 8.5 : 6.5;
  const textStep = compact ? 7.5 : 6;
  const box = panel.getBoundingClientRect();
  if (box.width < 2 || box.height < 2) return [];
  const nothing = { from: 0, to: -1 };
  const samples = new TileSamples({
    x: clip(box.left, box.right, { from: 0, to: window.innerWidth }) ?? nothing,
    y: clip(box.top, box.bottom, { from: 0, to: window.innerHeight }) ?? nothing,
  });
  samples.perimeter(box, border);
  for (const header of panel.querySelectorAll('header, h1, h2, h3, [data-tesseract-strip]')) {
    if (samples.full) break;
    const r = header.getBoundingClientRect();
    if (r.width > 0) samples.row(r.left, r.right, r.bottom, strip, false);
  }
  const walker = document.createTreeWalker(panel, NodeFilter.SHOW_TEXT);
  const range = document.createRange();
  let looked = 0;
  for (let node = walker.nextNode(); node && !samples.full && looked < MAX_TEXT_NODES; node = walker.nextNode()) {
    if (!node.textContent?.trim()) continue;
    looked++;
    range.selectNodeContents(node);
    const lines = range.getClientRects?.() ?? [];
    for (let i = 0; i < lines.length && !samples.full; i++) {
      const line = lines[i];
      if (line.width >= 1) samples.row(line.left, line.right, line.top + line.height / 2, textStep, true);
    }
  }
  return thinEvenly(samples.points, MAX_FORM_TILES);
}
