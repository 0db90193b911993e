import type { Camera, PageBlock, PageMeta, Paper, Rect } from './paper-records';
import { largestOf, smallestOf } from '../../foundation/numbers/extremes';

export const ZOOM_MIN = 0.75;
export const ZOOM_MAX = 2.4;
export const PAGE_BASE_WIDTH = 670;
const round2 = (value: number) => Math.round(value * 100) / 100;
const clampZoom = (value: number) => Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, round2(value)));

export const zoomOut = (zoom: number) => clampZoom(zoom - 0.15);
export const zoomIn = (zoom: number) => clampZoom(zoom + 0.18);
/** Ctrl or Cmd with the wheel: 0.12 per notch, up when the wheel goes up; null when the wheel is not for zooming. */
export function wheelZoom(zoom: number, event: { ctrlKey: boolean; metaKey: boolean; deltaY: number }): number | null {
  if (!event.ctrlKey && !event.metaKey) return null;
  if (event.deltaY === 0) return zoom;
  return clampZoom(zoom + (event.deltaY < 0 ? 0.12 : -0.12));
}

const clamp01 = (value: number) => Math.min(1, Math.max(0, value));
const round4 = (value: number) => Math.round(value * 10_000) / 10_000;

/** Number of pages: `page_count`, else the page entries, at least 1. */
export const pageCountOf = (paper: Paper) => Math.max(1, paper.page_count || paper.pages_meta?.length || 1);

/** The metadata of a page: the entry with that number, else the entry at that position, else a Letter page without blocks. */
export function pageMeta(paper: Paper, page: number): Required<PageMeta> {
  const pages = paper.pages_meta ?? [];
  const found = pages.find((entry) => entry.page === page) ?? pages[page - 1];
  return { page, width: found?.width || 612, height: found?.height || 792, blocks: found?.blocks ?? [] };
}

/**
 * Where to scroll so the camera region's centre sits 42% from the left and 38% from the top of the view.
 * The page is taken as 660 × zoom wide.
 */
export function cameraScroll(camera: Camera, zoom: number, aspect: number, view: { width: number; height: number }) {
  const x0 = clamp01(camera.x);
  const y0 = clamp01(camera.y);
  const x1 = clamp01(camera.x + (camera.w || 0.8));
  const y1 = clamp01(camera.y + (camera.h || 0.28));
  const width = 660 * zoom;
  const height = width * aspect;
  return {
    left: Math.max(0, ((x0 + x1) / 2) * width - view.width * 0.42),
    top: Math.max(0, ((y0 + y1) / 2) * height - view.height * 0.38),
  };
}

/** A dragged box counts unless it is both narrower than 0.025 and lower than 0.015. */
export const boxCounts = (rect: Rect) => !(rect[2] - rect[0] < 0.025 && rect[3] - rect[1] < 0.015);

/** The box between two pointer positions (fractions), ordered and with four decimals. */
export function boxBetween(a: [number, number], b: [number, number]): Rect {
  return [round4(Math.min(a[0], b[0])), round4(Math.min(a[1], b[1])), round4(Math.max(a[0], b[0])), round4(Math.max(a[1], b[1]))];
}

const intersects = (a: Rect, b: Rect) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];

/** The text of every block the box touches, or a stand-in naming the page. */
export function textUnder(blocks: PageBlock[], rect: Rect, page: number): string {
  const text = blocks
    .filter((block) => intersects(block.bbox, rect))
    .map((block) => block.text)
    .join(' ')
    .trim();
  return text || `Região selecionada na página ${page}`;
}

/** A pointer position inside the page as fractions, clamped, with four decimals. */
export function pagePoint(clientX: number, clientY: number, box: { left: number; top: number; width: number; height: number }): [number, number] {
  return [round4(clamp01((clientX - box.left) / box.width)), round4(clamp01((clientY - box.top) / box.height))];
}

/** Pen pressure as stored: within [0.15, 1] with three decimals, 0.5 when the device gives none. */
export function penPressure(pressure: number | undefined): number {
  const value = pressure && pressure > 0 ? pressure : 0.5;
  return Math.round(Math.min(1, Math.max(0.15, value)) * 1000) / 1000;
}

/** The note region around a click: [x − 0.02, y − 0.015, x + 0.28, y + 0.05], clamped. */
export const noteRegion = (x: number, y: number): Rect => [
  round4(clamp01(x - 0.02)),
  round4(clamp01(y - 0.015)),
  round4(clamp01(x + 0.28)),
  round4(clamp01(y + 0.05)),
];

/** The bounding box of ink points. */
export function pointsBox(points: [number, number, number][]): Rect {
  const xs = points.map((point) => point[0]);
  const ys = points.map((point) => point[1]);
  return [smallestOf(xs), smallestOf(ys), largestOf(xs), largestOf(ys)];
}

/** The drawing space of ink on a page: 1000 units wide, with the page's aspect (at least 100 × 100). */
export function inkSpace(meta: { width: number; height: number }) {
  const width = Math.max(100, meta.width);
  const height = Math.max(100, meta.height);
  return { width: 1000, height: Math.round((1000 * height) / width) };
}
