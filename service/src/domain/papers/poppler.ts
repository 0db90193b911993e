import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { WrittenBlock, WrittenPage } from './pdf-writer';

/** What poppler-utils made of a PDF: its pages with text blocks, or why there is nothing. */
export type PdfReading =
  | { kind: 'pages'; pages: WrittenPage[]; title: string; author: string }
  | { kind: 'missing' }
  | { kind: 'unreadable' };

const missingLogged = new Set<string>();

function logMissing(tool: string, consequence: string): void {
  if (missingLogged.has(tool)) return;
  missingLogged.add(tool);
  console.log(`${tool} not found (install poppler-utils): ${consequence}`);
}

type Run = { missing: true } | { missing: false; failed: boolean; stdout: string };

function run(tool: string, args: string[]): Promise<Run> {
  return new Promise((resolve) => {
    execFile(tool, args, { maxBuffer: 128 * 1024 * 1024, timeout: 60_000 }, (error, stdout) => {
      if (error && (error as NodeJS.ErrnoException).code === 'ENOENT') resolve({ missing: true });
      else resolve({ missing: false, failed: Boolean(error), stdout });
    });
  });
}

/** Runs `work` with the PDF written to a private temporary folder, removed afterwards. */
async function withPdfFile<T>(bytes: Buffer, work: (folder: string, path: string) => Promise<T>): Promise<T> {
  const folder = await mkdtemp(join(tmpdir(), 'orvel-paper-'));
  try {
    const path = join(folder, 'paper.pdf');
    await writeFile(path, bytes);
    return await work(folder, path);
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

const ENTITIES: Record<string, string> = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

function decodeEntities(text: string): string {
  return text.replace(/&(#x[0-9a-f]+|#\d+|[a-z]+);/gi, (whole, name: string) => {
    if (name.startsWith('#x') || name.startsWith('#X')) return String.fromCodePoint(parseInt(name.slice(2), 16));
    if (name.startsWith('#')) return String.fromCodePoint(Number(name.slice(1)));
    return ENTITIES[name] ?? whole;
  });
}

const attribute = (tag: string, name: string) => Number(new RegExp(`${name}="([-0-9.]+)"`).exec(tag)?.[1] ?? NaN);
const fraction = (value: number, size: number) => Math.round(Math.min(1, Math.max(0, value / size)) * 10_000) / 10_000;

/** Reads the XHTML of `pdftotext -bbox-layout`: pages, and per page its blocks with their words. */
export function parseBboxLayout(xhtml: string): WrittenPage[] {
  const pages: WrittenPage[] = [];
  const pagePattern = /<page\b([^>]*)>([\s\S]*?)<\/page>/g;
  for (let match = pagePattern.exec(xhtml); match; match = pagePattern.exec(xhtml)) {
    const width = attribute(match[1], 'width') || 612;
    const height = attribute(match[1], 'height') || 792;
    const number = pages.length + 1;
    const blocks: WrittenBlock[] = [];
    const blockPattern = /<block\b([^>]*)>([\s\S]*?)<\/block>/g;
    for (let block = blockPattern.exec(match[2]); block; block = blockPattern.exec(match[2])) {
      const words = [...block[2].matchAll(/<word\b[^>]*>([\s\S]*?)<\/word>/g)].map((word) => decodeEntities(word[1]));
      const text = words.join(' ').replace(/\s+/g, ' ').trim();
      if (!text) continue;
      blocks.push({
        id: `p${number}-b${blocks.length + 1}`,
        text,
        bbox: [
          fraction(attribute(block[1], 'xMin'), width),
          fraction(attribute(block[1], 'yMin'), height),
          fraction(attribute(block[1], 'xMax'), width),
          fraction(attribute(block[1], 'yMax'), height),
        ],
      });
    }
    pages.push({ page: number, width, height, blocks });
  }
  return pages;
}

/** The pages of a PDF with their text blocks and positions. */
export function readPdfPages(bytes: Buffer): Promise<PdfReading> {
  return withPdfFile(bytes, async (_folder, path) => {
    const result = await run('pdftotext', ['-bbox-layout', '-enc', 'UTF-8', path, '-']);
    if (result.missing) {
      logMissing('pdftotext', 'uploaded papers keep their PDF but get no text blocks and no lecture');
      return { kind: 'missing' };
    }
    if (result.failed) return { kind: 'unreadable' };
    const pages = parseBboxLayout(result.stdout);
    if (pages.length === 0) return { kind: 'unreadable' };
    const title = decodeEntities(/<title>([\s\S]*?)<\/title>/.exec(result.stdout)?.[1] ?? '').trim();
    const author = decodeEntities(/<meta name="Author" content="([^"]*)"/.exec(result.stdout)?.[1] ?? '').trim();
    return { kind: 'pages', pages, title, author };
  });
}

/** One page as PNG at `scale` × 72 dpi, or null when pdftoppm is missing or the page cannot be drawn. */
export function renderPdfPage(bytes: Buffer, page: number, scale: number): Promise<Buffer | null> {
  return withPdfFile(bytes, async (folder, path) => {
    const output = join(folder, 'page');
    const dpi = String(Math.round(72 * scale));
    const result = await run('pdftoppm', ['-png', '-r', dpi, '-f', String(page), '-l', String(page), '-singlefile', path, output]);
    if (result.missing) {
      logMissing('pdftoppm', 'paper pages are shown as their text rendition instead of images');
      return null;
    }
    if (result.failed) return null;
    return readFile(`${output}.png`).catch(() => null);
  });
}
