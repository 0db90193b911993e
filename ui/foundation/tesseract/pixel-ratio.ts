/** Initial pixel ratio for the 3D canvas. */
export const initialPixelRatio = (devicePixelRatio: number, compact: boolean): number =>
  Math.min(devicePixelRatio || 1, compact ? 1.25 : 1.5);

/** Effects canvas pixel ratio. */
export const effectsPixelRatio = (devicePixelRatio: number, width: number): number =>
  Math.min(devicePixelRatio || 1, width < 700 ? 1.25 : 1.5);
