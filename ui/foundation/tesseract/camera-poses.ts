import { CAMERA_DISTANCE, CELL, CORRIDORS } from './corridors';
import { add, quatLookAlong, scale, sub, type Pose, type Vec3 } from './vector-math';

export const HOME_POSE: Pose = { position: [0, 0, CAMERA_DISTANCE], quaternion: [0, 0, 0, 1] };

/** Point of the shelf at `index` of corridor `arm`. */
export const shelfPoint = (arm: number, index: number): Vec3 =>
  scale(CORRIDORS[arm].direction, CELL * (index + 1));

/** A room stands behind its shelf. */
export const roomPoint = (arm: number, index: number): Vec3 =>
  add(shelfPoint(arm, index), scale(CORRIDORS[arm].direction, 5.5));

/** Camera pose looking at `point` along corridor `arm` from the camera distance. */
export function corridorPose(arm: number, point: Vec3): Pose {
  const { direction, up } = CORRIDORS[arm];
  return { position: sub(point, scale(direction, CAMERA_DISTANCE)), quaternion: quatLookAlong(direction, up) };
}

/** Corridor mouths around the Núcleo, facing the home camera. */
export const MOUTH_POSITIONS: Readonly<Record<'estudo' | 'trabalho' | 'objetivos' | 'acervo', Vec3>> = {
  estudo: [-7.4, 0, 0],
  trabalho: [7.4, 0, 0],
  objetivos: [0, 4.9, 0],
  acervo: [0, -4.9, 0],
};
