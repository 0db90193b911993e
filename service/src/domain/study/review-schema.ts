// Spaced review: one row per item to remember, with its scheduler state, and one row per answer given.
export const REVIEW_SCHEMA = `
CREATE TABLE IF NOT EXISTS study_review_items (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  track_id TEXT,
  kind TEXT NOT NULL,
  bloom TEXT,
  payload TEXT NOT NULL,
  origin TEXT NOT NULL,
  origin_key TEXT,
  due_on TEXT NOT NULL,
  due_at TEXT NOT NULL,
  stability REAL NOT NULL DEFAULT 0,
  difficulty REAL NOT NULL DEFAULT 0,
  scheduled_days INTEGER NOT NULL DEFAULT 0,
  learning_steps INTEGER NOT NULL DEFAULT 0,
  reps INTEGER NOT NULL DEFAULT 0,
  lapses INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 0,
  last_review TEXT,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS study_review_items_due ON study_review_items(user_id, due_on, created_at);
CREATE UNIQUE INDEX IF NOT EXISTS study_review_items_origin ON study_review_items(user_id, origin, origin_key) WHERE origin_key IS NOT NULL;
CREATE TABLE IF NOT EXISTS study_review_log (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id TEXT NOT NULL REFERENCES users(id),
  item_id TEXT NOT NULL REFERENCES study_review_items(id),
  day TEXT NOT NULL,
  nota INTEGER NOT NULL,
  exp_awarded INTEGER NOT NULL,
  reviewed_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS study_review_log_by_day ON study_review_log(user_id, day);
-- An item removed from the review is kept, with its history, but never comes back while suspended.
CREATE TABLE IF NOT EXISTS study_review_suspensions (
  item_id TEXT PRIMARY KEY REFERENCES study_review_items(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL REFERENCES users(id),
  suspended_at TEXT NOT NULL
);
`;
