import { FIELD_LIMITS, formatCount, MAX_STROKE_POINTS, tooLongMessage } from '../../foundation/limits/field-limits';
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

export function newMark(
  kind: MarkKind,
  page: number,
  color: string,
  rect: Rect,
  extra: Pick<UserMark, 'text' | 'points'> = {},
  createdAt = new Date().toISOString(),
): UserMark {
  const mark: UserMark = { id: markId(), page, color, created_at: createdAt, kind, rect };
  if (extra.text !== undefined) mark.text = extra.text.slice(0, kind === 'note' ? FIELD_LIMITS.marginNote.max : MAX_MARK_TEXT);
  if (extra.points !== undefined) mark.points = extra.points;
  return mark;
}

/**
 * The ink marks of one recorded stroke; fewer than two points draw nothing. A stroke longer than the
 * service keeps in one mark becomes several, each starting where the last ended so the line stays
 * unbroken, all with one time so that undo takes the whole stroke away.
 */
export function inkMarks(page: number, color: string, points: [number, number, number][], max = MAX_STROKE_POINTS): UserMark[] {
  if (points.length < 2) return [];
  const createdAt = new Date().toISOString();
  const marks: UserMark[] = [];
  for (let start = 0; start < points.length - 1; start += max - 1) {
    const piece = points.slice(start, start + max);
    marks.push(newMark('ink', page, color, pointsBox(piece), { points: piece }, createdAt));
  }
  return marks;
}

const KIND_NAMES: Record<MarkKind, string> = { highlight: 'o grifo', underline: 'o sublinhado', note: 'a nota', ink: 'o traço' };
const QUOTED_CHARS = 40;

/** Why the service would refuse this mark, in a sentence; null when it keeps it. */
export function markProblem(mark: UserMark): string | null {
  if (typeof mark.text === 'string' && mark.text.length > FIELD_LIMITS.marginNote.max) return tooLongMessage(FIELD_LIMITS.marginNote);
  if (mark.points && mark.points.length > MAX_STROKE_POINTS) return `Um traço pode ter no máximo ${formatCount(MAX_STROKE_POINTS)} pontos.`;
  return null;
}

/** The mark as the person knows it: "a nota da pág. 3 (“Rever a prova…”)". */
export function markName(mark: UserMark): string {
  const text = mark.text?.trim() ?? '';
  const quoted = text ? ` (“${text.length > QUOTED_CHARS ? `${text.slice(0, QUOTED_CHARS)}…` : text}”)` : '';
  return `${KIND_NAMES[mark.kind] ?? 'a marca'} da pág. ${mark.page}${quoted}`;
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

/** The marks without the newest one (on any page); the pieces of one long stroke go together. */
export function withoutNewest(marks: UserMark[]): UserMark[] {
  if (marks.length === 0) return marks;
  let newest = 0;
  marks.forEach((mark, index) => {
    if (mark.created_at >= marks[newest].created_at) newest = index;
  });
  const { kind, created_at: time } = marks[newest];
  return marks.filter((mark, index) => index !== newest && !(kind === 'ink' && mark.kind === 'ink' && mark.created_at === time));
}
