/** The value below which `p` per cent of `values` lie (nearest rank, upper); `values` is left as it is. */
export function percentile(values: number[], p: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}
