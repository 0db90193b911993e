// Tables of the board beyond its cards: labels, which cards carry them, finished sprints, and the
// cards whose completion has been paid.
export const BOARD_SCHEMA = `
CREATE TABLE IF NOT EXISTS board_labels (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  name TEXT NOT NULL,
  color TEXT,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS board_labels_by_user ON board_labels(user_id, name);
CREATE TABLE IF NOT EXISTS card_labels (
  card_id TEXT NOT NULL REFERENCES cards(id),
  label_id TEXT NOT NULL REFERENCES board_labels(id),
  PRIMARY KEY (card_id, label_id)
);
CREATE TABLE IF NOT EXISTS sprints (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id TEXT NOT NULL REFERENCES users(id),
  finalized_at TEXT NOT NULL,
  cards_count INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sprint_cards (
  sprint_id INTEGER NOT NULL REFERENCES sprints(id),
  card_id TEXT NOT NULL REFERENCES cards(id),
  PRIMARY KEY (sprint_id, card_id)
);
CREATE TABLE IF NOT EXISTS card_payments (
  card_id TEXT PRIMARY KEY REFERENCES cards(id),
  paid_at TEXT NOT NULL
);
`;
