import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { writeTextPdf } from '../src/domain/papers/pdf-writer';
import { decodePng, encodePng } from '../src/media/png-image';

const CANVAS_BACKGROUND = [0x16, 0x18, 0x26];

/**
 * A PNG of one page with the text on it, drawn by poppler from a PDF; `dark` paints it as the
 * handwriting canvas saves its pages, light ink on its dark background.
 */
export function pageImage(text: string, { dark = false } = {}): Buffer {
  const folder = mkdtempSync(join(tmpdir(), 'page-image-'));
  try {
    writeFileSync(join(folder, 'page.pdf'), writeTextPdf('', [{ paragraphs: text ? [text] : [] }]).bytes);
    execFileSync('pdftoppm', ['-png', '-r', '110', '-singlefile', join(folder, 'page.pdf'), join(folder, 'page')]);
    const png = readFileSync(join(folder, 'page.png'));
    if (!dark) return png;
    const image = decodePng(png)!;
    for (let at = 0; at < image.pixels.length; at += 4) {
      const ink = 1 - image.pixels[at] / 255;
      for (let channel = 0; channel < 3; channel += 1) image.pixels[at + channel] = Math.round(CANVAS_BACKGROUND[channel] + (255 - CANVAS_BACKGROUND[channel]) * ink);
    }
    return encodePng(image);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
