export interface TilePoint {
  readonly x: number;
  readonly y: number;
  /** Text points take the light tile; outline points the ramp. */
  readonly text: boolean;
}

export interface BoxLike {
  readonly left: number;
  readonly top: number;
  readonly width: number;
  readonly height: number;
}

export const MAX_FORM_TILES = 1900;

export function samplePerimeter(box: BoxLike, step: number): TilePoint[] {
  const points: TilePoint[] = [];
  const { left, top, width, height } = box;
  for (let x = 0; x <= width; x += step) {
    points.push({ x: left + x, y: top, text: false }, { x: left + x, y: top + height, text: false });
  }
  for (let y = step; y < height; y += step) {
    points.push({ x: left, y: top + y, text: false }, { x: left + width, y: top + y, text: false });
  }
  return points;
}

export function sampleLine(x0: number, x1: number, y: number, step: number, text: boolean): TilePoint[] {
  const points: TilePoint[] = [];
  for (let x = x0; x <= x1; x += step) points.push({ x, y, text });
  return points;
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
  const points = samplePerimeter(box, border);
  for (const header of panel.querySelectorAll('header, h1, h2, h3, [data-tesseract-strip]')) {
    const r = header.getBoundingClientRect();
    if (r.width > 0) points.push(...sampleLine(r.left, r.right, r.bottom, strip, false));
  }
  const walker = document.createTreeWalker(panel, NodeFilter.SHOW_TEXT);
  const range = document.createRange();
  for (let node = walker.nextNode(); node && points.length < MAX_FORM_TILES * 3; node = walker.nextNode()) {
    if (!node.textContent?.trim()) continue;
    range.selectNodeContents(node);
    for (const line of Array.from(range.getClientRects?.() ?? [])) {
      if (line.width < 1 || line.bottom < box.top || line.top > box.bottom) continue;
      points.push(...sampleLine(line.left, line.right, line.top + line.height / 2, textStep, true));
    }
  }
  return thinEvenly(points, MAX_FORM_TILES);
}
