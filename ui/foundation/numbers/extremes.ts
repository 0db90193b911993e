// Math.max(...list) passes every element as an argument and overflows the stack on a
// long list; these walk the list instead, for lists whose length the data decides.
// Same results as Math.max and Math.min: NaN when any value is NaN.

/** The largest value, or -Infinity for none. */
export function largestOf(values: Iterable<number>): number {
  let largest = -Infinity;
  for (const value of values) {
    if (Number.isNaN(value)) return NaN;
    if (value > largest) largest = value;
  }
  return largest;
}

/** The smallest value, or Infinity for none. */
export function smallestOf(values: Iterable<number>): number {
  let smallest = Infinity;
  for (const value of values) {
    if (Number.isNaN(value)) return NaN;
    if (value < smallest) smallest = value;
  }
  return smallest;
}
