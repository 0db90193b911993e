export const CIRCLE = { cx: 160, cy: 100, r: 66 } as const;

/** Degrees in [0, 360) rounded to a tenth; 359.96 rounds to 0, not 360. */
export function normaliseDegrees(degrees: number): number {
  const rounded = Math.round((((degrees % 360) + 360) % 360) * 10) / 10;
  return rounded >= 360 ? 0 : rounded;
}

/**
 * The angle from the circle's centre to a pointer, given the drawing's box on
 * screen. The drawing keeps its 320 × 200 aspect (centred), as SVG does by default.
 */
export function pointerAngle(box: { left: number; top: number; width: number; height: number }, clientX: number, clientY: number): number {
  const scale = Math.min(box.width / 320, box.height / 200) || 1;
  const x = (clientX - box.left - (box.width - 320 * scale) / 2) / scale;
  const y = (clientY - box.top - (box.height - 200 * scale) / 2) / scale;
  return normaliseDegrees((Math.atan2(CIRCLE.cy - y, x - CIRCLE.cx) * 180) / Math.PI);
}

/** The arc of radius `radius` from 0° to the angle, counter-clockwise, the long way past 180°. */
export function angleArcPath(degrees: number, radius: number): string {
  const radians = (degrees * Math.PI) / 180;
  const endX = CIRCLE.cx + radius * Math.cos(radians);
  const endY = CIRCLE.cy - radius * Math.sin(radians);
  return `M ${CIRCLE.cx + radius} ${CIRCLE.cy} A ${radius} ${radius} 0 ${degrees > 180 ? 1 : 0} 0 ${endX.toFixed(1)} ${endY.toFixed(1)}`;
}
