// Where a pie's labels go: every slice's label sits outside the pie, on the side of its slice,
// and the labels of one side are pushed apart so that small neighbouring slices stay readable.

export const PIE_CENTRE = 100;
export const PIE_RADIUS = 90;
const LABEL_RADIUS = 102;
/** A label's extent above and below its baseline, and its distance from the rim. */
const LABEL_HEIGHT = 11;
const LABEL_DEPTH = 2;
const CLEARANCE = 8;
const LINE_GAP = LABEL_HEIGHT + LABEL_DEPTH + 1;
/** The drawing's box: room for the labels on both sides and above and below the pie. */
export const PIE_VIEW = { x: -100, y: -20, width: 400, height: 240 };

export interface LabelPlace {
  x: number;
  y: number;
  anchor: 'start' | 'end';
  /** The leader line from the slice's rim to the label. */
  line: [number, number, number, number];
}

const onCircle = (angle: number, radius: number): [number, number] => [PIE_CENTRE + radius * Math.sin(angle), PIE_CENTRE - radius * Math.cos(angle)];

/** One place per share (fractions of the whole, in drawing order clockwise from the top). */
export function placeLabels(shares: number[]): LabelPlace[] {
  let start = 0;
  const places = shares.map((share) => {
    const middle = (start + share / 2) * 2 * Math.PI;
    start += share;
    const [rimX, rimY] = onCircle(middle, PIE_RADIUS);
    const [x, y] = onCircle(middle, LABEL_RADIUS);
    const anchor: LabelPlace['anchor'] = Math.sin(middle) >= 0 ? 'start' : 'end';
    return { x, y, anchor, line: [rimX, rimY, x, y] } as LabelPlace;
  });
  for (const side of ['start', 'end'] as const) {
    const column = places.filter((place) => place.anchor === side).sort((a, b) => a.y - b.y);
    const top = PIE_VIEW.y + LINE_GAP;
    const bottom = PIE_VIEW.y + PIE_VIEW.height - 4;
    // Down from the top, then back up from the bottom when the column ran out of room.
    column.forEach((place, index) => (place.y = Math.max(place.y, index === 0 ? top : column[index - 1].y + LINE_GAP)));
    for (let index = column.length - 1; index >= 0; index -= 1) {
      column[index].y = Math.min(column[index].y, index === column.length - 1 ? bottom : column[index + 1].y - LINE_GAP);
    }
    for (const place of column) {
      // Moved up or down, a label steps sideways until its nearest edge clears the pie.
      const nearest = Math.min(Math.max(PIE_CENTRE, place.y - LABEL_HEIGHT), place.y + LABEL_DEPTH);
      const reach = Math.sqrt(Math.max(0, (PIE_RADIUS + CLEARANCE) ** 2 - (nearest - PIE_CENTRE) ** 2));
      place.x = PIE_CENTRE + (side === 'start' ? 1 : -1) * Math.max(4, reach);
      place.line[2] = place.x;
      place.line[3] = place.y - 3;
    }
  }
  return places;
}
