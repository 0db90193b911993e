import { clamp } from './vector-math';

const RADIANS_PER_PIXEL = 0.0032;
const MAX_YAW = 0.7;
const MAX_PITCH = 0.45;
const SPRING_RATE = 2.6;

export interface DragLook {
  readonly yaw: number;
  readonly pitch: number;
  readonly dragging: boolean;
}

export const DRAG_REST: DragLook = { yaw: 0, pitch: 0, dragging: false };

export const dragBy = (look: DragLook, dx: number, dy: number): DragLook => ({
  yaw: clamp(look.yaw - dx * RADIANS_PER_PIXEL, -MAX_YAW, MAX_YAW),
  pitch: clamp(look.pitch - dy * RADIANS_PER_PIXEL, -MAX_PITCH, MAX_PITCH),
  dragging: true,
});

/** After release the view springs back towards rest. */
export function relaxLook(look: DragLook, dtSeconds: number): DragLook {
  if (look.dragging) return look;
  const k = Math.exp(-SPRING_RATE * dtSeconds);
  const yaw = Math.abs(look.yaw * k) < 1e-4 ? 0 : look.yaw * k;
  const pitch = Math.abs(look.pitch * k) < 1e-4 ? 0 : look.pitch * k;
  return { yaw, pitch, dragging: false };
}
