import { PIE_CENTRE, PIE_RADIUS, PIE_VIEW, placeLabels } from './pie-labels';

// A label's box in drawing units: about 0.56 of the 11-unit font per character.
const box = (place: ReturnType<typeof placeLabels>[number], text: string) => {
  const width = text.length * 6.2;
  const left = place.anchor === 'start' ? place.x : place.x - width;
  return { left, right: left + width, top: place.y - 11, bottom: place.y + 2 };
};
const overlap = (a: ReturnType<typeof box>, b: ReturnType<typeof box>) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

describe('pie labels', () => {
  it.each([
    ['one large slice and four small neighbours', [0.9, 0.03, 0.03, 0.02, 0.02]],
    ['five even slices', [0.2, 0.2, 0.2, 0.2, 0.2]],
    ['small slices on both sides of the top', [0.02, 0.03, 0.9, 0.02, 0.03]],
    ['a whole pie', [1]],
  ])('labels every slice of %s, apart from each other and from the pie, inside the drawing', (_case, shares) => {
    const texts = shares.map((share) => `Emergência ${Math.round(share * 100)}%`);
    const boxes = placeLabels(shares).map((place, index) => box(place, texts[index]));
    expect(boxes).toHaveLength(shares.length);
    boxes.forEach((a, i) => boxes.slice(i + 1).forEach((b) => expect(overlap(a, b)).toBe(false)));
    for (const b of boxes) {
      expect(b.left).toBeGreaterThanOrEqual(PIE_VIEW.x);
      expect(b.right).toBeLessThanOrEqual(PIE_VIEW.x + PIE_VIEW.width);
      expect(b.top).toBeGreaterThanOrEqual(PIE_VIEW.y);
      expect(b.bottom).toBeLessThanOrEqual(PIE_VIEW.y + PIE_VIEW.height);
      // No corner of a label falls on the pie.
      const corners = [[b.left, b.top], [b.right, b.top], [b.left, b.bottom], [b.right, b.bottom]];
      for (const [x, y] of corners) expect(Math.hypot(x - PIE_CENTRE, y - PIE_CENTRE)).toBeGreaterThan(PIE_RADIUS);
    }
  });
});
