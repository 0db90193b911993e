import { execFile } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { hasSecurityHandler, isPdf, PASSWORD_PROTECTED, REMOVE_PASSWORD } from '../../media/pdf-bytes';
import { extractImageText, isImage } from './image-text';

export type Extraction =
  | { ok: true; text: string; pages: number }
  | { ok: false; message: string; action: string };

const CHARS_PER_TEXT_PAGE = 3000;
let pdftotextMissingLogged = false;

function runPdftotext(path: string): Promise<{ missing: true } | { missing: false; failed: boolean; text: string }> {
  return new Promise((resolve) => {
    execFile('pdftotext', ['-enc', 'UTF-8', path, '-'], { maxBuffer: 64 * 1024 * 1024 }, (error, stdout) => {
      if (error && (error as NodeJS.ErrnoException).code === 'ENOENT') resolve({ missing: true });
      else resolve({ missing: false, failed: Boolean(error), text: stdout });
    });
  });
}

/** Without poppler-utils the page objects are counted in the file itself; the text stays unknown. */
function countPdfPages(bytes: Buffer): number {
  return (bytes.toString('latin1').match(/\/Type\s*\/Page(?![s\w])/g) ?? []).length;
}

async function extractPdf(bytes: Buffer): Promise<Extraction> {
  const folder = await mkdtemp(join(tmpdir(), 'orvel-source-'));
  try {
    const path = join(folder, 'source.pdf');
    await writeFile(path, bytes);
    const result = await runPdftotext(path);
    if (result.missing) {
      if (!pdftotextMissingLogged) {
        pdftotextMissingLogged = true;
        console.log('pdftotext not found (install poppler-utils): PDF sources are indexed by page count only, without their text');
      }
      const pages = countPdfPages(bytes);
      return pages > 0 ? { ok: true, text: '', pages } : unreadablePdf();
    }
    if (result.failed) return hasSecurityHandler(bytes) ? { ok: false, message: PASSWORD_PROTECTED, action: REMOVE_PASSWORD } : unreadablePdf();
    // pdftotext ends every page with a form feed.
    const pages = result.text.split('\f').slice(0, -1);
    return { ok: true, text: pages.join('\n').trim(), pages: Math.max(1, pages.length) };
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

const unreadablePdf = (): Extraction => ({
  ok: false,
  message: 'O PDF não pôde ser lido.',
  action: 'Exporte o arquivo como PDF de novo e reenvie.',
});

function looksLikeText(bytes: Buffer): boolean {
  if (bytes.includes(0)) return false;
  return !new TextDecoder('utf-8', { fatal: false }).decode(bytes).includes('\uFFFD');
}

/** The text of an uploaded source and its page count, or why it cannot be indexed. */
export async function extractSourceText(bytes: Buffer): Promise<Extraction> {
  if (isPdf(bytes)) return extractPdf(bytes);
  if (isImage(bytes)) return extractImageText(bytes);
  if (!looksLikeText(bytes)) {
    return { ok: false, message: 'Formato não suportado: o motor de estudo lê PDF, texto e imagens PNG ou JPEG.', action: 'Converta o arquivo para PDF ou texto e envie de novo.' };
  }
  const text = bytes.toString('utf8').trim();
  if (!text) return { ok: false, message: 'O arquivo não tem texto para indexar.', action: 'Envie um arquivo com conteúdo.' };
  return { ok: true, text, pages: Math.max(1, Math.ceil(text.length / CHARS_PER_TEXT_PAGE)) };
}
