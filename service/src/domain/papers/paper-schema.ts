/** Papers with their PDF, extracted pages and lecture; rendered page images; cognitive zooms. */
export const PAPERS_SCHEMA = `
CREATE TABLE IF NOT EXISTS paper_reviews (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  title TEXT NOT NULL,
  authors TEXT NOT NULL DEFAULT '[]',
  source_kind TEXT NOT NULL,
  arxiv_id TEXT,
  level INTEGER NOT NULL,
  status TEXT NOT NULL,
  pdf BLOB NOT NULL,
  pdf_sha256 TEXT NOT NULL,
  pdf_filename TEXT NOT NULL,
  page_count INTEGER NOT NULL,
  pages_meta TEXT NOT NULL DEFAULT '[]',
  lecture TEXT,
  generation TEXT NOT NULL DEFAULT '{}',
  answers TEXT,
  answered_at TEXT,
  score_correct INTEGER,
  score_total INTEGER,
  exp_awarded INTEGER,
  user_annotations TEXT NOT NULL DEFAULT '[]',
  linked_track_id TEXT,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS paper_reviews_by_user ON paper_reviews(user_id, created_at);
CREATE TABLE IF NOT EXISTS paper_page_images (
  paper_id TEXT NOT NULL REFERENCES paper_reviews(id) ON DELETE CASCADE,
  page INTEGER NOT NULL,
  scale INTEGER NOT NULL,
  png BLOB NOT NULL,
  PRIMARY KEY (paper_id, page, scale)
);
CREATE TABLE IF NOT EXISTS paper_zooms (
  id TEXT PRIMARY KEY,
  paper_id TEXT NOT NULL REFERENCES paper_reviews(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL REFERENCES users(id),
  record TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS paper_zooms_by_paper ON paper_zooms(paper_id, created_at);
`;
