import { traceTessera } from './glyph-atlas';
import { LayerPresence } from './layer-presence';
import type { TilePoint } from './panel-sampling';
import { easeCubicInOut } from './vector-math';

type Rgb255 = readonly [number, number, number];

export interface ScreenPoint {
  readonly x: number;
  readonly y: number;
  readonly depth: number;
  readonly inFront: boolean;
}

interface FlyingTile {
  sx: number; sy: number; tx: number; ty: number; cx: number; cy: number;
  lag: number; spin: number; image: HTMLCanvasElement; size: number;
}

interface Burst { start: number; duration: number; tiles: FlyingTile[]; leaving: boolean }

const TILE_IMAGE_PX = 52;
const RAMP_STOPS = 20;
const FORM_TRAVEL_MS = 820;
const FORM_STAY_MS = 360;
const FORM_FADE_MS = 380;
export const FORMED_AFTER_MS = 770;
const DISSOLVE_MS = 900;
const DISSOLVE_DONE_MS = 1250;
const GREY: Rgb255 = [52, 62, 70];
const STEEL: Rgb255 = [130, 146, 152];
const LIGHT: Rgb255 = [229, 231, 242];

function mix(a: Rgb255, b: Rgb255, t: number): Rgb255 {
  return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t];
}

/** The 2D canvas over the scene: tiles that assemble and scatter panels, the ambient river and motes. */
export class EffectsLayer {
  private readonly ctx: CanvasRenderingContext2D | null;
  private readonly imageCache = new Map<string, HTMLCanvasElement>();
  private ramp: HTMLCanvasElement[] = [];
  private lightTile: HTMLCanvasElement | null = null;
  private accentTile: HTMLCanvasElement | null = null;
  private bursts: Burst[] = [];
  private width = 1;
  private height = 1;
  private ratio = 1;
  private dirty = false;
  private readonly presence: LayerPresence;

  constructor(private readonly canvas: HTMLCanvasElement) {
    this.ctx = canvas.getContext('2d');
    this.presence = new LayerPresence(canvas);
    this.setColours([124, 124, 255], [244, 245, 251]);
  }

  setColours(accent: Rgb255, bright: Rgb255): void {
    this.ramp = Array.from({ length: RAMP_STOPS }, (_, i) => {
      const t = (i / (RAMP_STOPS - 1)) * 3;
      const colour = t < 1 ? mix(GREY, STEEL, t) : t < 2 ? mix(STEEL, accent, t - 1) : mix(accent, bright, t - 2);
      return this.tileImage(colour);
    });
    this.lightTile = this.tileImage(LIGHT);
    this.accentTile = this.tileImage(accent);
  }

  /** Tile images are cached per colour. */
  private tileImage(rgb: Rgb255): HTMLCanvasElement {
    const key = rgb.map(Math.round).join(',');
    const cached = this.imageCache.get(key);
    if (cached) return cached;
    const image = document.createElement('canvas');
    image.width = image.height = TILE_IMAGE_PX;
    const c = image.getContext('2d');
    if (c) {
      c.fillStyle = `rgb(${key})`;
      traceTessera(c, 2, 2, TILE_IMAGE_PX - 4);
      c.fill();
    }
    this.imageCache.set(key, image);
    return image;
  }

  resize(width: number, height: number, ratio: number): void {
    this.width = width;
    this.height = height;
    this.ratio = ratio;
    this.canvas.width = Math.max(1, Math.round(width * ratio));
    this.canvas.height = Math.max(1, Math.round(height * ratio));
    this.dirty = true;
  }

  get busy(): boolean {
    return this.bursts.length > 0;
  }

  /** Assembles a panel: tiles fly from scene points (`source`) to the panel's outline and text. */
  form(points: readonly TilePoint[], source: () => ScreenPoint | null, now: number, random = Math.random): void {
    const tiles = points.map((p): FlyingTile => {
      const from = source();
      const start = from && from.inFront && this.onScreen(from) ? from : this.ellipsePoint(random());
      return {
        sx: start.x, sy: start.y, tx: p.x, ty: p.y,
        cx: (start.x + p.x) / 2 + (random() - 0.5) * 160, cy: (start.y + p.y) / 2 + (random() - 0.5) * 160,
        lag: random() * 260 + (p.y / Math.max(1, this.height)) * 120,
        spin: (random() - 0.5) * 6,
        image: p.text ? this.lightTile! : this.ramp[Math.floor(random() * RAMP_STOPS)],
        size: p.text ? 4 : 5,
      };
    });
    this.bursts.push({ start: now, duration: 380 + FORM_TRAVEL_MS + FORM_STAY_MS + FORM_FADE_MS, tiles, leaving: false });
  }

  /** Scatters a panel outwards from the screen centre. */
  dissolve(points: readonly TilePoint[], now: number, random = Math.random): void {
    const cx = this.width / 2;
    const cy = this.height / 2;
    const tiles = points.map((p): FlyingTile => {
      const dx = p.x - cx;
      const dy = p.y - cy;
      const reach = 0.6 + random() * 0.9;
      return {
        sx: p.x, sy: p.y, tx: p.x + dx * reach, ty: p.y + dy * reach, cx: p.x + dx * reach * 0.5, cy: p.y + dy * reach * 0.5,
        lag: random() * 220, spin: (random() - 0.5) * 4,
        image: p.text ? this.lightTile! : this.ramp[Math.floor(random() * RAMP_STOPS)], size: 4,
      };
    });
    this.bursts.push({ start: now, duration: DISSOLVE_DONE_MS, tiles, leaving: true });
  }

  /** The full intro's opening: a tile grows at `origin` and bursts into 48 tiles in six directions. */
  openingBurst(origin: ScreenPoint, now: number, random = Math.random): void {
    const tiles: FlyingTile[] = [];
    for (let i = 0; i < 48; i++) {
      const angle = (Math.floor(i / 8) / 6) * Math.PI * 2 + (random() - 0.5) * 0.3;
      const reach = 120 + random() * Math.max(this.width, this.height) * 0.5;
      tiles.push({
        sx: origin.x, sy: origin.y, tx: origin.x + Math.cos(angle) * reach, ty: origin.y + Math.sin(angle) * reach,
        cx: origin.x + Math.cos(angle) * reach * 0.4, cy: origin.y + Math.sin(angle) * reach * 0.4,
        lag: 300 + random() * 120, spin: (random() - 0.5) * 6, image: this.accentTile!, size: 7,
      });
    }
    this.bursts.push({ start: now, duration: 1400, tiles, leaving: true });
  }

  clear(): void {
    this.bursts = [];
    this.dirty = true;
  }

  private onScreen(p: ScreenPoint): boolean {
    return p.x >= 0 && p.y >= 0 && p.x <= this.width && p.y <= this.height;
  }

  private ellipsePoint(r: number): ScreenPoint {
    const angle = r * Math.PI * 2;
    return {
      x: this.width / 2 + Math.cos(angle) * this.width * 0.6,
      y: this.height / 2 + Math.sin(angle) * this.height * 0.6, depth: 1, inFront: true,
    };
  }

  /**
   * Draws one frame. `ambient` are screen points of the river and motes (already projected);
   * `hide` is the focused panel's rectangle, which ambient tiles never cover.
   */
  draw(now: number, ambient: readonly (ScreenPoint & { size: number; alpha: number })[], hide: DOMRect | null): void {
    const ctx = this.ctx;
    if (!ctx) return;
    if (!this.dirty && this.bursts.length === 0 && ambient.length === 0) return;
    this.dirty = this.bursts.length > 0 || ambient.length > 0;
    ctx.setTransform(this.ratio, 0, 0, this.ratio, 0, 0);
    ctx.clearRect(0, 0, this.width, this.height);
    for (const a of ambient) {
      if (hide && a.x > hide.left && a.x < hide.right && a.y > hide.top && a.y < hide.bottom) continue;
      ctx.globalAlpha = a.alpha;
      const image = this.ramp[Math.min(RAMP_STOPS - 1, Math.floor(a.alpha * RAMP_STOPS * 1.4))];
      ctx.drawImage(image, a.x - a.size / 2, a.y - a.size / 2, a.size, a.size);
    }
    this.bursts = this.bursts.filter((b) => now - b.start < b.duration);
    for (const burst of this.bursts) this.drawBurst(ctx, burst, now);
    ctx.globalAlpha = 1;
    this.presence.set(ambient.length > 0 || this.bursts.length > 0);
  }

  private drawBurst(ctx: CanvasRenderingContext2D, burst: Burst, now: number): void {
    const elapsed = now - burst.start;
    const travel = burst.leaving ? DISSOLVE_MS : FORM_TRAVEL_MS;
    for (const tile of burst.tiles) {
      const local = elapsed - tile.lag;
      if (local < 0) {
        if (burst.leaving) this.drawTile(ctx, tile, tile.sx, tile.sy, 0, 1, tile.size);
        continue;
      }
      const t = Math.min(1, local / travel);
      const e = easeCubicInOut(t);
      const s = 1 - e;
      const x = s * s * tile.sx + 2 * s * e * tile.cx + e * e * tile.tx;
      const y = s * s * tile.sy + 2 * s * e * tile.cy + e * e * tile.ty;
      if (burst.leaving) {
        this.drawTile(ctx, tile, x, y, tile.spin * e, 1 - e, tile.size * (1 + e * 1.5));
      } else {
        const after = local - travel - FORM_STAY_MS;
        const alpha = after <= 0 ? Math.min(1, t * 3) : Math.max(0, 1 - after / FORM_FADE_MS);
        this.drawTile(ctx, tile, x, y, tile.spin * (1 - e), alpha, tile.size);
      }
    }
  }

  private drawTile(ctx: CanvasRenderingContext2D, tile: FlyingTile, x: number, y: number, angle: number, alpha: number, size: number): void {
    if (alpha <= 0.01) return;
    ctx.globalAlpha = alpha;
    if (angle === 0) {
      ctx.drawImage(tile.image, x - size / 2, y - size / 2, size, size);
      return;
    }
    ctx.save();
    ctx.translate(x, y);
    ctx.rotate(angle);
    ctx.drawImage(tile.image, -size / 2, -size / 2, size, size);
    ctx.restore();
  }
}
