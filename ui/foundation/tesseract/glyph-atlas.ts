import { ATLAS_GRID, glyphCharacters, orderByInk, TESSERA_LARGE_CELL, TESSERA_SMALL_CELL } from './glyph-characters';

const CELL_PX = 64;

/** Square with its top-left and bottom-right corners rounded by 8% of the side. */
export function traceTessera(ctx: CanvasRenderingContext2D, x: number, y: number, side: number): void {
  const r = side * 0.08;
  ctx.beginPath();
  ctx.moveTo(x + r, y);
  ctx.lineTo(x + side, y);
  ctx.lineTo(x + side, y + side - r);
  ctx.quadraticCurveTo(x + side, y + side, x + side - r, y + side);
  ctx.lineTo(x, y + side);
  ctx.lineTo(x, y + r);
  ctx.quadraticCurveTo(x, y, x + r, y);
  ctx.closePath();
}

function inkOf(ch: string, probe: CanvasRenderingContext2D): number {
  probe.clearRect(0, 0, CELL_PX, CELL_PX);
  probe.fillText(ch, CELL_PX / 2, CELL_PX / 2);
  const pixels = probe.getImageData(0, 0, CELL_PX, CELL_PX).data;
  let sum = 0;
  for (let i = 3; i < pixels.length; i += 4) sum += pixels[i];
  return sum;
}

/**
 * The glyph atlas: 8 × 8 cells of 64 px, characters ordered by ink (least first),
 * then the small and large tesserae. Drawn white so the shaders tint it.
 */
export function drawGlyphAtlas(): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = ATLAS_GRID * CELL_PX;
  const ctx = canvas.getContext('2d', { willReadFrequently: true });
  if (!ctx) return canvas;
  const font = `600 ${Math.round(CELL_PX * 0.66)}px "JetBrains Mono", ui-monospace, monospace`;
  const probeCanvas = document.createElement('canvas');
  probeCanvas.width = probeCanvas.height = CELL_PX;
  const probe = probeCanvas.getContext('2d', { willReadFrequently: true });
  for (const c of [ctx, probe]) {
    if (!c) continue;
    c.font = font;
    c.fillStyle = '#fff';
    c.textAlign = 'center';
    c.textBaseline = 'middle';
  }
  const ordered = probe ? orderByInk(glyphCharacters(), (ch) => inkOf(ch, probe)) : glyphCharacters();
  ordered.forEach((ch, cell) => {
    const x = (cell % ATLAS_GRID) * CELL_PX;
    const y = Math.floor(cell / ATLAS_GRID) * CELL_PX;
    ctx.fillText(ch, x + CELL_PX / 2, y + CELL_PX / 2 + 2);
  });
  for (const [cell, share] of [[TESSERA_SMALL_CELL, 0.36], [TESSERA_LARGE_CELL, 0.62]] as const) {
    const side = CELL_PX * share;
    const x = (cell % ATLAS_GRID) * CELL_PX + (CELL_PX - side) / 2;
    const y = Math.floor(cell / ATLAS_GRID) * CELL_PX + (CELL_PX - side) / 2;
    traceTessera(ctx, x, y, side);
    ctx.fill();
  }
  return canvas;
}
