export const ADMIN_SCHEMA = `
CREATE TABLE IF NOT EXISTS account_states (
  user_id TEXT PRIMARY KEY REFERENCES users(id),
  status TEXT NOT NULL,
  changed_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS admin_audit (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  action TEXT NOT NULL,
  reason TEXT NOT NULL,
  actor_id TEXT NOT NULL,
  subject_id TEXT,
  created_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS admin_jobs (
  id TEXT PRIMARY KEY,
  kind TEXT NOT NULL,
  actor_id TEXT NOT NULL,
  subject_id TEXT NOT NULL,
  status TEXT NOT NULL,
  error_message TEXT,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS admin_jobs_by_subject ON admin_jobs(subject_id, created_at);
CREATE TABLE IF NOT EXISTS admin_traces (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  user_id TEXT,
  timestamp TEXT NOT NULL,
  latency REAL,
  total_cost REAL,
  steps TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS admin_traces_by_time ON admin_traces(timestamp);
CREATE TABLE IF NOT EXISTS agent_configs (
  name TEXT PRIMARY KEY,
  title TEXT NOT NULL,
  layer TEXT NOT NULL,
  editable INTEGER NOT NULL,
  model TEXT NOT NULL,
  instructions TEXT NOT NULL DEFAULT '',
  voice_id TEXT,
  active_version INTEGER
);
CREATE TABLE IF NOT EXISTS agent_config_versions (
  name TEXT NOT NULL REFERENCES agent_configs(name),
  version INTEGER NOT NULL,
  model TEXT NOT NULL,
  instructions TEXT NOT NULL,
  voice_id TEXT,
  evaluation_passed INTEGER,
  created_at TEXT NOT NULL,
  PRIMARY KEY (name, version)
);
`;
