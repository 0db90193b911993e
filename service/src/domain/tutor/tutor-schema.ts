// Teaching jobs, their conversations and media, and the doubts they leave on a track.
export const TUTOR_SCHEMA = `
CREATE TABLE IF NOT EXISTS teaching_conversations (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  track_id TEXT NOT NULL,
  lesson_id TEXT,
  created_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS teaching_messages (
  id TEXT PRIMARY KEY,
  conversation_id TEXT NOT NULL REFERENCES teaching_conversations(id),
  role TEXT NOT NULL,
  content TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS teaching_messages_by_conversation ON teaching_messages(conversation_id, created_at);
CREATE TABLE IF NOT EXISTS teaching_jobs (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  track_id TEXT NOT NULL,
  lesson_id TEXT,
  conversation_id TEXT NOT NULL REFERENCES teaching_conversations(id),
  idempotency_key TEXT,
  status TEXT NOT NULL,
  payload TEXT NOT NULL,
  plan TEXT NOT NULL,
  parts_done INTEGER NOT NULL DEFAULT 0,
  files TEXT NOT NULL DEFAULT '[]',
  doubt_id TEXT,
  error_message TEXT,
  resolved INTEGER,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS teaching_jobs_by_key ON teaching_jobs(user_id, idempotency_key) WHERE idempotency_key IS NOT NULL;
CREATE INDEX IF NOT EXISTS teaching_jobs_by_track ON teaching_jobs(user_id, track_id, created_at);
CREATE TABLE IF NOT EXISTS teaching_media (
  job_id TEXT NOT NULL REFERENCES teaching_jobs(id),
  name TEXT NOT NULL,
  kind TEXT NOT NULL,
  content_type TEXT NOT NULL,
  bytes BLOB NOT NULL,
  PRIMARY KEY (job_id, name)
);
CREATE TABLE IF NOT EXISTS study_doubts (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  track_id TEXT NOT NULL,
  lesson_id TEXT,
  job_id TEXT,
  excerpt TEXT NOT NULL,
  question TEXT NOT NULL,
  answer TEXT NOT NULL,
  review_item_id TEXT,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS study_doubts_by_track ON study_doubts(user_id, track_id, created_at);
`;
