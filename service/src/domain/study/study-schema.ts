// The study area's own tables; study_tracks itself lives in the shared schema because other areas read it.
export const STUDY_SCHEMA = `
CREATE TABLE IF NOT EXISTS study_track_details (
  track_id TEXT PRIMARY KEY REFERENCES study_tracks(id),
  guidance TEXT NOT NULL DEFAULT '',
  questions_per_lesson INTEGER NOT NULL DEFAULT 4,
  extensions TEXT NOT NULL DEFAULT '[]'
);
CREATE TABLE IF NOT EXISTS study_lessons (
  id TEXT PRIMARY KEY,
  track_id TEXT NOT NULL REFERENCES study_tracks(id),
  user_id TEXT NOT NULL REFERENCES users(id),
  title TEXT NOT NULL,
  level INTEGER NOT NULL,
  level_after INTEGER,
  lesson_date TEXT NOT NULL,
  content_md TEXT NOT NULL,
  figuras TEXT NOT NULL DEFAULT '[]',
  questions TEXT NOT NULL DEFAULT '[]',
  answers TEXT,
  answered_at TEXT,
  score_correct INTEGER,
  score_total INTEGER,
  outcome TEXT,
  study_seconds INTEGER,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS study_lessons_by_track ON study_lessons(track_id, lesson_date, created_at);
CREATE TABLE IF NOT EXISTS study_sources (
  id TEXT PRIMARY KEY,
  track_id TEXT NOT NULL REFERENCES study_tracks(id),
  user_id TEXT NOT NULL REFERENCES users(id),
  title TEXT NOT NULL,
  kind TEXT NOT NULL,
  status TEXT NOT NULL,
  content_type TEXT NOT NULL DEFAULT '',
  content BLOB,
  url TEXT,
  content_hash TEXT NOT NULL DEFAULT '',
  extracted_text TEXT,
  indexed_pages INTEGER,
  error_message TEXT,
  error_action TEXT,
  removed INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS study_sources_by_track ON study_sources(track_id, removed, created_at);
CREATE TABLE IF NOT EXISTS study_operations (
  id TEXT PRIMARY KEY,
  track_id TEXT NOT NULL REFERENCES study_tracks(id),
  user_id TEXT NOT NULL REFERENCES users(id),
  kind TEXT NOT NULL,
  idempotency_key TEXT NOT NULL,
  status TEXT NOT NULL,
  stage TEXT,
  error_code TEXT,
  error_message TEXT,
  lesson_id TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS study_operations_by_key ON study_operations(track_id, idempotency_key);
CREATE TABLE IF NOT EXISTS study_concepts (
  track_id TEXT NOT NULL REFERENCES study_tracks(id),
  name TEXT NOT NULL,
  position INTEGER NOT NULL,
  parents TEXT NOT NULL DEFAULT '[]',
  p_know REAL NOT NULL,
  p_learn REAL NOT NULL,
  p_guess REAL NOT NULL,
  p_slip REAL NOT NULL,
  opportunities INTEGER NOT NULL DEFAULT 0,
  correct INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (track_id, name)
);
`;
