import { largestOf, smallestOf } from './extremes';

describe('extremes of a list', () => {
  it('match Math.max and Math.min on short lists', () => {
    for (const values of [[], [3], [2, -7, 5.5], [1, NaN, 2]]) {
      expect(largestOf(values)).toBe(Math.max(...values));
      expect(smallestOf(values)).toBe(Math.min(...values));
    }
  });

  it('take a list longer than any call can spread', () => {
    const values = Array.from({ length: 500_000 }, (_, i) => (i * 7919) % 500_000);
    expect(() => Math.max(...values)).toThrow(RangeError);
    expect(largestOf(values)).toBe(499_999);
    expect(smallestOf(values)).toBe(0);
  });
});
