// Tables of the game layer beyond the profile: recurring quests and their wishes, penalties and the
// log of every live event (the journey's feed reads it back).
export const GAME_SCHEMA = `
CREATE TABLE IF NOT EXISTS wishes (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  title TEXT NOT NULL,
  description TEXT NOT NULL DEFAULT '',
  plan_summary TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS recurring_quests (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  wish_id TEXT REFERENCES wishes(id) ON DELETE SET NULL,
  title TEXT NOT NULL,
  description TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL,
  recurrence TEXT NOT NULL,
  custom_days TEXT NOT NULL DEFAULT '[]',
  objective_per_day TEXT NOT NULL DEFAULT '',
  card_difficulty INTEGER NOT NULL,
  card_name_template TEXT NOT NULL,
  card_labels TEXT NOT NULL DEFAULT '',
  reward_exp_per_day INTEGER NOT NULL,
  start_date TEXT NOT NULL,
  end_date TEXT NOT NULL,
  progress_current INTEGER NOT NULL DEFAULT 0,
  progress_total INTEGER NOT NULL,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS recurring_by_user ON recurring_quests(user_id, created_at);
CREATE TABLE IF NOT EXISTS penalties (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  penalty_type TEXT NOT NULL,
  triggered_by TEXT NOT NULL,
  effects TEXT NOT NULL DEFAULT '{}',
  expires_at TEXT,
  for_day TEXT,
  created_at TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS penalties_by_day ON penalties(user_id, for_day) WHERE for_day IS NOT NULL;
CREATE TABLE IF NOT EXISTS daily_targets (
  user_id TEXT NOT NULL REFERENCES users(id),
  day TEXT NOT NULL,
  PRIMARY KEY (user_id, day)
);
CREATE TABLE IF NOT EXISTS event_log (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id TEXT NOT NULL REFERENCES users(id),
  event_type TEXT NOT NULL,
  event TEXT NOT NULL,
  metadata TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS event_log_by_user ON event_log(user_id, created_at);
`;
