import type { Db } from '../../store/database';
import { notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import type { Lecture } from './lecture-writer';
import type { WrittenPage } from './pdf-writer';

export const LEVEL_LABELS: Record<number, string> = {
  3: 'Nível 3 · Base didática e intuitiva',
  5: 'Nível 5 · Equilíbrio Intuição + Rigor',
  7: 'Nível 7 · Técnico e matemático',
  9: 'Nível 9 · Pesquisa avançada (Fronteira)',
};
export const LEVELS = [3, 5, 7, 9] as const;
export const LESSON_FAILED = 'LESSON_FAILED';
export const READY = 'READY';

export type PaperRow = {
  id: string;
  user_id: string;
  title: string;
  authors: string;
  source_kind: string;
  arxiv_id: string | null;
  level: number;
  status: string;
  pdf_filename: string;
  page_count: number;
  pages_meta: string;
  lecture: string | null;
  generation: string;
  answers: string | null;
  answered_at: string | null;
  score_correct: number | null;
  score_total: number | null;
  exp_awarded: number | null;
  user_annotations: string;
  linked_track_id: string | null;
  created_at: string;
};

// Every column but the PDF itself, which only the PDF and page routes read.
const COLUMNS = `id, user_id, title, authors, source_kind, arxiv_id, level, status, pdf_filename, page_count, pages_meta,
  lecture, generation, answers, answered_at, score_correct, score_total, exp_awarded, user_annotations, linked_track_id, created_at`;

export const lectureOf = (row: PaperRow): Lecture | null => (row.lecture ? (JSON.parse(row.lecture) as Lecture) : null);
export const pagesOf = (row: PaperRow): WrittenPage[] => JSON.parse(row.pages_meta) as WrittenPage[];

/** The user's paper; another user's or a missing one is a 404. */
export function ownedPaper(db: Db, userId: string, paperId: string): PaperRow {
  const row = sql(db, `SELECT ${COLUMNS} FROM paper_reviews WHERE id = ? AND user_id = ?`).get(paperId, userId) as PaperRow | undefined;
  if (!row) throw notFound('Artigo');
  return row;
}

export function paperPdf(db: Db, userId: string, paperId: string): { pdf: Buffer; filename: string } {
  const row = sql(db, 'SELECT pdf, pdf_filename FROM paper_reviews WHERE id = ? AND user_id = ?').get(paperId, userId) as
    | { pdf: Buffer; pdf_filename: string }
    | undefined;
  if (!row) throw notFound('Artigo');
  return { pdf: row.pdf, filename: row.pdf_filename };
}

export function zoomRecords(db: Db, paperId: string): Record<string, unknown>[] {
  return (sql(db, 'SELECT record FROM paper_zooms WHERE paper_id = ? ORDER BY created_at, rowid').all(paperId) as { record: string }[]).map(
    (row) => JSON.parse(row.record) as Record<string, unknown>,
  );
}

const sectionCount = (row: PaperRow) => lectureOf(row)?.sections.length ?? 0;

export function listEntry(db: Db, row: PaperRow) {
  const zooms = sql(db, 'SELECT COUNT(*) AS n FROM paper_zooms WHERE paper_id = ?').get(row.id) as { n: number };
  return {
    id: row.id,
    title: row.title,
    status: row.status,
    level: row.level,
    page_count: row.page_count,
    sections: sectionCount(row),
    zoom_count: zooms.n,
    answered_at: row.answered_at,
    score_correct: row.score_correct,
    score_total: row.score_total,
    created_at: row.created_at,
  };
}

export function paperView(db: Db, row: PaperRow) {
  const lecture = lectureOf(row);
  const zooms = zoomRecords(db, row.id);
  return {
    id: row.id,
    title: row.title,
    authors: JSON.parse(row.authors) as string[],
    source_kind: row.source_kind,
    arxiv_id: row.arxiv_id,
    level: row.level,
    level_label: LEVEL_LABELS[row.level] ?? `Nível ${row.level}`,
    status: row.status,
    has_pdf: true,
    pdf_filename: row.pdf_filename,
    page_count: row.page_count,
    pages_meta: pagesOf(row),
    sections: lecture?.sections ?? [],
    summary_5c: lecture?.summary_5c ?? null,
    prerequisites_dag: lecture?.prerequisites_dag ?? [],
    questions: lecture?.questions ?? [],
    answers: row.answers ? (JSON.parse(row.answers) as number[]) : [],
    answered_at: row.answered_at,
    score_correct: row.score_correct,
    score_total: row.score_total,
    exp_awarded: row.exp_awarded,
    zooms,
    zoom_count: zooms.length,
    user_annotations: JSON.parse(row.user_annotations) as unknown[],
    linked_track_id: row.linked_track_id,
    grounding: { generation: JSON.parse(row.generation) as Record<string, unknown> },
    created_at: row.created_at,
  };
}

export function listPapers(db: Db, userId: string) {
  const rows = sql(db, `SELECT ${COLUMNS} FROM paper_reviews WHERE user_id = ? ORDER BY created_at DESC, rowid DESC`).all(userId) as PaperRow[];
  return rows.map((row) => listEntry(db, row));
}
