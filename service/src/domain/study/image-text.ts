import { execFile } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { decodePng, encodePng } from '../../media/png-image';
import type { Extraction } from './source-text';

// Images (photos of pages, handwritten notes saved from the canvas) are read with tesseract in
// Portuguese. It is an optional tool: without it an image source says what to install.

const OCR_TIMEOUT_MS = 120_000;
let missingLogged = false;

export const isImage = (bytes: Buffer) =>
  bytes.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) || (bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff);

/**
 * Dark pages with light ink (as the canvas saves them) become dark ink on white, and transparent
 * pixels white, which is what the reader recognises best. Other images go as they are.
 */
function inkOnWhite(bytes: Buffer): Buffer {
  const image = decodePng(bytes);
  if (!image) return bytes;
  const { pixels } = image;
  let light = 0;
  for (let at = 0; at < pixels.length; at += 4) light += (pixels[at] + pixels[at + 1] + pixels[at + 2]) / 3;
  const dark = light / (pixels.length / 4) < 128;
  for (let at = 0; at < pixels.length; at += 4) {
    const alpha = pixels[at + 3] / 255;
    for (let channel = 0; channel < 3; channel += 1) {
      const value = dark ? 255 - pixels[at + channel] : pixels[at + channel];
      pixels[at + channel] = Math.round(value * alpha + 255 * (1 - alpha));
    }
    pixels[at + 3] = 255;
  }
  return encodePng(image);
}

type Run = { missing: 'tool' | 'language' } | { missing: null; failed: boolean; text: string };

function runTesseract(path: string): Promise<Run> {
  return new Promise((resolve) => {
    execFile('tesseract', [path, '-', '-l', 'por'], { timeout: OCR_TIMEOUT_MS, maxBuffer: 16 * 1024 * 1024 }, (error, stdout, stderr) => {
      if (error && (error as NodeJS.ErrnoException).code === 'ENOENT') resolve({ missing: 'tool' });
      else if (error && /por\.traineddata|language 'por'/i.test(String(stderr))) resolve({ missing: 'language' });
      else resolve({ missing: null, failed: Boolean(error), text: stdout });
    });
  });
}

const NO_READER: Extraction = {
  ok: false,
  message: 'Este computador não tem o leitor de texto em imagens (tesseract-ocr com o português).',
  action: 'Instale os pacotes tesseract-ocr e tesseract-ocr-por e tente de novo, ou envie o texto em PDF.',
};

/** The text written or printed in an image, as one page. */
export async function extractImageText(bytes: Buffer): Promise<Extraction> {
  const folder = await mkdtemp(join(tmpdir(), 'orvel-image-'));
  try {
    const path = join(folder, 'page.png');
    await writeFile(path, inkOnWhite(bytes));
    const result = await runTesseract(path);
    if (result.missing) {
      if (!missingLogged) {
        missingLogged = true;
        console.log('tesseract not found or without Portuguese (install tesseract-ocr and tesseract-ocr-por): image sources cannot be read');
      }
      return NO_READER;
    }
    if (result.failed) return { ok: false, message: 'A imagem não pôde ser lida.', action: 'Salve a imagem de novo em PNG ou JPEG e reenvie.' };
    const text = result.text.replace(/\f/g, '').replace(/[ \t]+\n/g, '\n').trim();
    if (!text) return { ok: false, message: 'Nenhum texto foi reconhecido na imagem.', action: 'Escreva com traços maiores e mais nítidos, ou envie o texto em PDF.' };
    return { ok: true, text, pages: 1 };
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}
