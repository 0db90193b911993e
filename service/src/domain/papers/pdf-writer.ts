/**
 * A small PDF writer for text documents: one Helvetica text page per entry, each page a title and
 * paragraphs wrapped to the page width. It also returns where each paragraph landed, as fractions of
 * the page, so a paper made here is usable even where no PDF tool is installed.
 */

export type WrittenBlock = { id: string; text: string; bbox: [number, number, number, number] };
export type WrittenPage = { page: number; width: number; height: number; blocks: WrittenBlock[] };
export type PageText = { heading?: string; paragraphs: string[] };

const WIDTH = 612;
const HEIGHT = 792;
const MARGIN = 72;
const BODY_SIZE = 11;
const HEADING_SIZE = 16;
const LEADING = 1.35;
// Helvetica's mean advance is about half the font size; wrapping on it keeps lines inside the margin.
const CHAR_WIDTH = 0.5;

const round4 = (value: number) => Math.round(value * 10_000) / 10_000;

/** Latin-1 text inside a PDF string literal: the three special characters escaped, the rest as bytes. */
function pdfString(text: string): string {
  let out = '';
  for (const char of text) {
    const code = char.codePointAt(0) ?? 63;
    if (char === '(' || char === ')' || char === '\\') out += `\\${char}`;
    else if (code < 32 || code > 255) out += '?';
    else if (code > 126) out += `\\${code.toString(8).padStart(3, '0')}`;
    else out += char;
  }
  return out;
}

function wrap(text: string, size: number): string[] {
  const perLine = Math.floor((WIDTH - 2 * MARGIN) / (size * CHAR_WIDTH));
  const lines: string[] = [];
  let line = '';
  for (const word of text.split(/\s+/).filter(Boolean)) {
    if (line && line.length + 1 + word.length > perLine) {
      lines.push(line);
      line = word;
    } else {
      line = line ? `${line} ${word}` : word;
    }
  }
  if (line) lines.push(line);
  return lines;
}

type Laid = { stream: string; blocks: WrittenBlock[] };

function layPage(pageNumber: number, page: PageText): Laid {
  const commands: string[] = [];
  const blocks: WrittenBlock[] = [];
  let top = MARGIN;
  const place = (text: string, size: number) => {
    const lines = wrap(text, size);
    if (lines.length === 0) return;
    const step = size * LEADING;
    if (top + step > HEIGHT - MARGIN) return;
    const start = top;
    let widest = 0;
    for (const line of lines) {
      if (top + step > HEIGHT - MARGIN) break;
      top += step;
      const baseline = HEIGHT - top + size * 0.25;
      commands.push(`BT /F1 ${size} Tf ${MARGIN} ${baseline.toFixed(2)} Td (${pdfString(line)}) Tj ET`);
      widest = Math.max(widest, line.length * size * CHAR_WIDTH);
    }
    blocks.push({
      id: `p${pageNumber}-b${blocks.length + 1}`,
      text: text.trim(),
      bbox: [round4(MARGIN / WIDTH), round4(start / HEIGHT), round4((MARGIN + widest) / WIDTH), round4(top / HEIGHT)],
    });
    top += size * 0.8;
  };
  if (page.heading) place(page.heading, HEADING_SIZE);
  for (const paragraph of page.paragraphs) place(paragraph, BODY_SIZE);
  return { stream: commands.join('\n'), blocks };
}

/** The PDF bytes of the pages and the layout of their paragraphs. */
export function writeTextPdf(title: string, pages: PageText[], author = ''): { bytes: Buffer; pages: WrittenPage[] } {
  const laid = pages.map((page, index) => layPage(index + 1, page));
  // Objects: 1 catalog, 2 page tree, 3 font, 4 info, then a page and its content stream per page.
  const objects: string[] = [];
  const pageIds = laid.map((_, index) => 5 + index * 2);
  objects[1] = '<< /Type /Catalog /Pages 2 0 R >>';
  objects[2] = `<< /Type /Pages /Kids [${pageIds.map((id) => `${id} 0 R`).join(' ')}] /Count ${laid.length} >>`;
  objects[3] = '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>';
  objects[4] = `<< /Title (${pdfString(title)}) /Author (${pdfString(author)}) /Producer (orvel) >>`;
  laid.forEach((page, index) => {
    const pageId = pageIds[index];
    objects[pageId] = `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ${WIDTH} ${HEIGHT}] /Resources << /Font << /F1 3 0 R >> >> /Contents ${pageId + 1} 0 R >>`;
    objects[pageId + 1] = `<< /Length ${Buffer.byteLength(page.stream, 'latin1')} >>\nstream\n${page.stream}\nendstream`;
  });
  let body = '%PDF-1.4\n%\xe2\xe3\xcf\xd3\n';
  const offsets: number[] = [];
  for (let id = 1; id < objects.length; id += 1) {
    offsets[id] = Buffer.byteLength(body, 'latin1');
    body += `${id} 0 obj\n${objects[id]}\nendobj\n`;
  }
  const xref = Buffer.byteLength(body, 'latin1');
  body += `xref\n0 ${objects.length}\n0000000000 65535 f \n`;
  for (let id = 1; id < objects.length; id += 1) body += `${String(offsets[id]).padStart(10, '0')} 00000 n \n`;
  body += `trailer\n<< /Size ${objects.length} /Root 1 0 R /Info 4 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return {
    bytes: Buffer.from(body, 'latin1'),
    pages: laid.map((page, index) => ({ page: index + 1, width: WIDTH, height: HEIGHT, blocks: page.blocks })),
  };
}
