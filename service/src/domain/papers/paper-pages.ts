import { randomBytes } from 'node:crypto';
import type { Db } from '../../store/database';
import { notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { ownedPaper, paperPdf } from './paper-store';
import { renderPdfPage } from './poppler';

/** A page image, rendered once per scale and kept; null when this machine cannot render PDFs. */
export async function pageImage(db: Db, userId: string, paperId: string, page: number, scale: number): Promise<Buffer | null> {
  const paper = ownedPaper(db, userId, paperId);
  if (page < 1 || page > paper.page_count) throw notFound('Página');
  const cached = sql(db, 'SELECT png FROM paper_page_images WHERE paper_id = ? AND page = ? AND scale = ?').get(paperId, page, scale) as
    | { png: Buffer }
    | undefined;
  if (cached) return cached.png;
  const png = await renderPdfPage(paperPdf(db, userId, paperId).pdf, page, scale);
  // The paper may have been removed while the page was drawn.
  if (png && ownedPaperExists(db, paperId)) {
    sql(db, 'INSERT OR REPLACE INTO paper_page_images (paper_id, page, scale, png) VALUES (?, ?, ?, ?)').run(paperId, page, scale, png);
  }
  return png;
}

const ownedPaperExists = (db: Db, paperId: string) => Boolean(sql(db, 'SELECT 1 FROM paper_reviews WHERE id = ?').get(paperId));

// Short-lived addresses for opening a raw PDF outside the app (in the default browser), which carries no
// bearer token: the address names one paper of one user and expires soon after.
const LINK_LIFETIME_MS = 5 * 60_000;
const links = new WeakMap<Db, Map<string, { paperId: string; userId: string; expires: number }>>();

function linksOf(db: Db) {
  let map = links.get(db);
  if (!map) links.set(db, (map = new Map()));
  return map;
}

export function createPdfLink(db: Db, userId: string, paperId: string, now = Date.now()): { path: string; expires_at: string } {
  ownedPaper(db, userId, paperId);
  const map = linksOf(db);
  for (const [key, entry] of map) if (entry.expires <= now) map.delete(key);
  const link = randomBytes(24).toString('base64url');
  const expires = now + LINK_LIFETIME_MS;
  map.set(link, { paperId, userId, expires });
  return { path: `/paper-reviews/${encodeURIComponent(paperId)}/pdf?link=${link}`, expires_at: new Date(expires).toISOString() };
}

/** The user a link was made for, when it is still valid for this paper. */
export function pdfLinkUser(db: Db, paperId: string, link: string, now = Date.now()): string | undefined {
  const entry = linksOf(db).get(link);
  return entry && entry.paperId === paperId && entry.expires > now ? entry.userId : undefined;
}
