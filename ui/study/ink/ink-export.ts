/** The background every exported page is painted on. */
export const EXPORT_BACKGROUND = '#161826';

/**
 * "{title} {YYYY-MM-DD HHhMM}.png" in UTC. The title keeps ASCII letters, digits, "_", spaces,
 * "." and "-"; the time separator is "h" because ":" is refused by some file systems.
 */
export function inkFileName(title: string, now: Date): string {
  const clean = title.replace(/[^A-Za-z0-9_\s.-]/g, '');
  const stamp = now.toISOString().slice(0, 16).replace('T', ' ').replace(':', 'h');
  return `${clean} ${stamp}.png`;
}

/** Paints the canvas at twice its CSS size on the dark background and encodes it as PNG. */
export function exportCanvas(canvas: HTMLCanvasElement, dpr: number): Promise<Blob> {
  const image = document.createElement('canvas');
  image.width = Math.max(1, Math.round((canvas.width * 2) / dpr));
  image.height = Math.max(1, Math.round((canvas.height * 2) / dpr));
  const ctx = image.getContext('2d');
  if (!ctx) return Promise.reject(new Error('Não foi possível preparar a imagem.'));
  ctx.fillStyle = EXPORT_BACKGROUND;
  ctx.fillRect(0, 0, image.width, image.height);
  ctx.drawImage(canvas, 0, 0, image.width, image.height);
  return new Promise((resolve, reject) =>
    image.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('Não foi possível gerar a imagem.'))), 'image/png'),
  );
}
