import { execFile } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

// The X server's pixels, read from outside the page: what a person sees, not what the page believes it drew.

const GRAB = fileURLToPath(new URL('./x-pixels.py', import.meta.url));
const run = promisify(execFile);

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface Picture extends Rect {
  /** RGB rows, 3 bytes a pixel. */
  pixels: Buffer;
}

/** The screen's pixels of `rect` (root window coordinates); `png` also keeps them as a file to look at. */
export async function screenPixels(env: NodeJS.ProcessEnv, rect: Rect, png?: string): Promise<Picture> {
  const whole = { x: Math.round(rect.x), y: Math.round(rect.y), width: Math.round(rect.width), height: Math.round(rect.height) };
  // Debian's python3 has the GTK bindings; another python3 first on PATH may not.
  const args = [GRAB, ...[whole.x, whole.y, whole.width, whole.height].map(String), ...(png ? [png] : [])];
  const { stdout } = await run('/usr/bin/python3', args, { env, encoding: 'buffer', maxBuffer: 64 << 20 });
  if (stdout.length !== whole.width * whole.height * 3) throw new Error(`x-pixels gave ${stdout.length} bytes for ${whole.width}×${whole.height}`);
  return { ...whole, pixels: stdout };
}

/** The share (0..1) of pixels whose colour differs by more than `tolerance` in any channel. */
export function differingShare(a: Picture, b: Picture, tolerance: number): number {
  if (a.width !== b.width || a.height !== b.height) throw new Error('pictures of different sizes');
  let differing = 0;
  for (let i = 0; i < a.pixels.length; i += 3) {
    if (
      Math.abs(a.pixels[i] - b.pixels[i]) > tolerance ||
      Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) > tolerance ||
      Math.abs(a.pixels[i + 2] - b.pixels[i + 2]) > tolerance
    ) differing++;
  }
  return differing / (a.width * a.height);
}
