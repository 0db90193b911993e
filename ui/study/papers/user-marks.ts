import { outlineStroke } from '../ink/stroke-outline';
import type { MarkKind, Rect, UserMark } from './paper-records';
import { inkSpace, pointsBox } from './pdf-geometry';

export const MAX_MARK_TEXT = 220;

/** "usr-{milliseconds}-{5 base-36 characters}". */
export function markId(now = Date.now(), random = Math.random): string {
  let suffix = '';
  while (suffix.length < 5) suffix += Math.floor(random() * 36).toString(36);
  return `usr-${now}-${suffix}`;
}

export function newMark(kind: MarkKind, page: number, color: string, rect: Rect, extra: Pick<UserMark, 'text' | 'points'> = {}): UserMark {
  const mark: UserMark = { id: markId(), page, color, created_at: new Date().toISOString(), kind, rect };
  if (extra.text !== undefined) mark.text = kind === 'note' ? extra.text : extra.text.slice(0, MAX_MARK_TEXT);
  if (extra.points !== undefined) mark.points = extra.points;
  return mark;
}

/** An ink mark from recorded points; fewer than two points draw nothing. */
export function inkMark(page: number, color: string, points: [number, number, number][]): UserMark | null {
  if (points.length < 2) return null;
  return newMark('ink', page, color, pointsBox(points), { points });
}

const one = (value: number) => Math.round(value * 10) / 10;

export type InkShape = { kind: 'dot'; cx: number; cy: number; r: number } | { kind: 'path'; d: string } | null;

/** How an ink mark is drawn in the page's ink space: a dot for one point, else the pen outline. */
export function inkShape(points: [number, number, number][] | undefined, page: { width: number; height: number }): InkShape {
  if (!points || points.length === 0) return null;
  const space = inkSpace(page);
  const scaled = points.map(([x, y, pressure]) => [x * space.width, y * space.height, pressure] as [number, number, number]);
  if (scaled.length === 1) return { kind: 'dot', cx: one(scaled[0][0]), cy: one(scaled[0][1]), r: 3 };
  const outline = outlineStroke({ colour: '', width: 5.5, eraser: false, pointerKind: 'pen', points: scaled }, true);
  if (outline.length < 3) return null;
  return { kind: 'path', d: `M${outline.map(([x, y]) => `${one(x)} ${one(y)}`).join(' L')} Z` };
}

/** The marks without the newest one (on any page). */
export function withoutNewest(marks: UserMark[]): UserMark[] {
  if (marks.length === 0) return marks;
  let newest = 0;
  marks.forEach((mark, index) => {
    if (mark.created_at >= marks[newest].created_at) newest = index;
  });
  return marks.filter((_, index) => index !== newest);
}
