// Projects: their tasks (links to board cards), the focus minutes credited to them, and their goals.
export const PROJECT_SCHEMA = `
CREATE TABLE IF NOT EXISTS projects (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  name TEXT NOT NULL,
  description TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL DEFAULT 'ACTIVE',
  created_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS project_tasks (
  project_id TEXT NOT NULL REFERENCES projects(id),
  card_id TEXT NOT NULL REFERENCES cards(id),
  linked_at TEXT NOT NULL,
  PRIMARY KEY (project_id, card_id)
);
CREATE INDEX IF NOT EXISTS project_tasks_by_card ON project_tasks(card_id);
CREATE TABLE IF NOT EXISTS project_entries (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  project_id TEXT NOT NULL REFERENCES projects(id),
  card_id TEXT,
  minutes INTEGER NOT NULL,
  source TEXT NOT NULL,
  session_id TEXT,
  created_at TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS project_entries_once ON project_entries(project_id, session_id) WHERE session_id IS NOT NULL;
CREATE TABLE IF NOT EXISTS project_goals (
  id TEXT PRIMARY KEY,
  project_id TEXT NOT NULL REFERENCES projects(id),
  title TEXT NOT NULL,
  target_minutes INTEGER NOT NULL,
  status TEXT NOT NULL DEFAULT 'ACTIVE',
  achieved_at TEXT,
  reward_exp INTEGER NOT NULL,
  created_at TEXT NOT NULL
);
`;
