/**
 * Where the arrow keys move the choice in a radio group of `count` options, as native radio buttons do:
 * Right/Down to the next, Left/Up to the previous (both wrapping), Home and End to the ends.
 * Null for any other key, which the group leaves alone.
 */
export function radioKeyIndex(key: string, index: number, count: number): number | null {
  if (count <= 0) return null;
  switch (key) {
    case 'ArrowRight':
    case 'ArrowDown':
      return (index + 1) % count;
    case 'ArrowLeft':
    case 'ArrowUp':
      return (index - 1 + count) % count;
    case 'Home':
      return 0;
    case 'End':
      return count - 1;
    default:
      return null;
  }
}
