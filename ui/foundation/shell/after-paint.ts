/**
 * Resolves once the current frame has been painted: the second animation frame comes after the
 * first paint, and the task after it lets that paint reach the screen before heavy work starts.
 */
export function afterPaint(): Promise<void> {
  return new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 0)));
  });
}
