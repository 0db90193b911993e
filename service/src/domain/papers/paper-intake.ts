import { createHash, randomUUID } from 'node:crypto';
import type { Db } from '../../store/database';
import { HttpError } from '../../http/http-error';
import { hasSecurityHandler, isPdf, PASSWORD_PROTECTED, REMOVE_PASSWORD } from '../../media/pdf-bytes';
import { sql } from '../../store/statements';
import { writeLecture } from './lecture-writer';
import type { WrittenPage } from './pdf-writer';
import { readPdfPages, type PdfReading } from './poppler';
import { LESSON_FAILED, ownedPaper, paperPdf, pagesOf, READY } from './paper-store';

export const MAX_PAPER_BYTES = 40 * 1024 * 1024;

export type NewPaper = {
  bytes: Buffer;
  filename: string;
  title?: string;
  level: number;
  forceNew: boolean;
  sourceKind: 'upload' | 'arxiv';
  arxivId?: string;
  /** Pages already known (a PDF this service wrote itself), used when no PDF tool is installed. */
  knownPages?: WrittenPage[];
  authors?: string[];
};

const countPageObjects = (bytes: Buffer) => (bytes.toString('latin1').match(/\/Type\s*\/Page(?![s\w])/g) ?? []).length;

type Extracted = { pages: WrittenPage[]; pageCount: number; title: string; author: string; error?: string };

function extracted(bytes: Buffer, reading: PdfReading, known?: WrittenPage[]): Extracted {
  if (reading.kind === 'pages') return { pages: reading.pages, pageCount: reading.pages.length, title: reading.title, author: reading.author };
  if (reading.kind === 'unreadable') {
    throw new HttpError(
      422,
      hasSecurityHandler(bytes) ? `${PASSWORD_PROTECTED} ${REMOVE_PASSWORD}` : 'O PDF não pôde ser lido. Exporte o arquivo como PDF de novo e reenvie.',
    );
  }
  if (known) return { pages: known, pageCount: known.length, title: '', author: '' };
  const pageCount = Math.max(1, countPageObjects(bytes));
  return { pages: [], pageCount, title: '', author: '', error: 'O texto do PDF não pôde ser extraído neste serviço (poppler-utils ausente).' };
}

function lectureColumns(title: string, extraction: Extracted, level: number) {
  const lecture = writeLecture(title, extraction.pages, level);
  if (lecture) return { status: READY, lecture: JSON.stringify(lecture), generation: '{}' };
  const error = extraction.error ?? 'O PDF não tem texto extraível (talvez sejam só imagens escaneadas).';
  return { status: LESSON_FAILED, lecture: null, generation: JSON.stringify({ error, sections_failed: [] }) };
}

function chooseTitle(input: NewPaper, extraction: Extracted): string {
  const firstHeading = extraction.pages[0]?.blocks.find((block) => block.text.length >= 4 && block.text.length < 120)?.text;
  const fromName = input.filename.replace(/\.pdf$/i, '').trim();
  return (input.title?.trim() || extraction.title || firstHeading || fromName || 'Artigo sem título').slice(0, 300);
}

/** Reads an uploaded or imported PDF, writes its lecture and stores the paper; returns its id. */
export async function ingestPaper(db: Db, userId: string, input: NewPaper): Promise<{ id: string; created: boolean }> {
  if (!isPdf(input.bytes)) {
    throw new HttpError(422, 'O arquivo enviado não é um PDF.');
  }
  const digest = createHash('sha256').update(input.bytes).digest('hex');
  if (!input.forceNew) {
    const same = sql(db, 'SELECT id FROM paper_reviews WHERE user_id = ? AND pdf_sha256 = ? AND level = ?').get(userId, digest, input.level) as
      | { id: string }
      | undefined;
    if (same) return { id: same.id, created: false };
  }
  const extraction = extracted(input.bytes, await readPdfPages(input.bytes), input.knownPages);
  const title = chooseTitle(input, extraction);
  const columns = lectureColumns(title, extraction, input.level);
  const authors = input.authors ?? (extraction.author ? extraction.author.split(/\s*[,;]\s*/).filter(Boolean) : []);
  const id = randomUUID();
  sql(
    db,
    `INSERT INTO paper_reviews (id, user_id, title, authors, source_kind, arxiv_id, level, status, pdf, pdf_sha256, pdf_filename,
       page_count, pages_meta, lecture, generation, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  ).run(
    id,
    userId,
    title,
    JSON.stringify(authors),
    input.sourceKind,
    input.arxivId ?? null,
    input.level,
    columns.status,
    input.bytes,
    digest,
    input.filename.slice(0, 200),
    extraction.pageCount,
    JSON.stringify(extraction.pages),
    columns.lecture,
    columns.generation,
    new Date().toISOString(),
  );
  return { id, created: true };
}

/** Writes the lecture again, reading the PDF again when its text was never extracted. */
export async function regenerateLecture(db: Db, userId: string, paperId: string): Promise<void> {
  const row = ownedPaper(db, userId, paperId);
  let pages = pagesOf(row);
  let pageCount = row.page_count;
  let error: string | undefined;
  if (!pages.some((page) => page.blocks.length > 0)) {
    const { pdf } = paperPdf(db, userId, paperId);
    const extraction = extracted(pdf, await readPdfPages(pdf));
    pages = extraction.pages;
    pageCount = extraction.pageCount;
    error = extraction.error;
  }
  const columns = lectureColumns(row.title, { pages, pageCount, title: row.title, author: '', error }, row.level);
  sql(db, 'UPDATE paper_reviews SET status = ?, lecture = ?, generation = ?, pages_meta = ?, page_count = ? WHERE id = ?').run(
    columns.status,
    columns.lecture,
    columns.generation,
    JSON.stringify(pages),
    pageCount,
    paperId,
  );
}
