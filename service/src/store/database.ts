import Database from 'better-sqlite3';
import { mkdirSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { STUDY_SCHEMA } from '../domain/study/study-schema';
import { REVIEW_SCHEMA } from '../domain/study/review-schema';
import { NARRATION_SCHEMA } from '../domain/study/lesson-narration';
import { GAME_SCHEMA } from '../domain/game-schema';
import { BOARD_SCHEMA } from '../domain/board-schema';
import { PROJECT_SCHEMA } from '../domain/project-schema';
import { NOTES_SCHEMA } from '../domain/notes';
import { MEMORIES_SCHEMA } from '../domain/memories';
import { PROFILE_SCHEMA } from '../domain/profile-map';
import { PROFILE_JOBS_SCHEMA } from '../domain/profile-jobs';
import { DOWNLOADS_SCHEMA } from '../domain/analytics';
import { PAPERS_SCHEMA } from '../domain/papers/paper-schema';
import { UNIVERSITY_SCHEMA } from '../domain/university-session';
import { INTEGRATIONS_SCHEMA } from '../domain/integrations/access-keys';
import { ADMIN_SCHEMA } from '../domain/admin/admin-schema';
import { TUTOR_SCHEMA } from '../domain/tutor/tutor-schema';
import { SHADOW_ARMY_SCHEMA } from '../domain/shadow-army';
import { RECURRING_DAYS_SCHEMA } from '../domain/recurring-days';
import { DAILY_LESSONS_SCHEMA } from '../domain/study/daily-lessons';

export type Db = Database.Database;

const SCHEMA = `
CREATE TABLE IF NOT EXISTS users (
  id TEXT PRIMARY KEY,
  email TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  password_hash TEXT NOT NULL,
  is_admin INTEGER NOT NULL DEFAULT 0,
  module_study INTEGER NOT NULL DEFAULT 1,
  module_projects INTEGER NOT NULL DEFAULT 1,
  created_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS tokens (
  token_hash TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS game_profiles (
  user_id TEXT PRIMARY KEY REFERENCES users(id),
  level INTEGER NOT NULL DEFAULT 1,
  exp INTEGER NOT NULL DEFAULT 0,
  stamina INTEGER NOT NULL,
  stamina_max INTEGER NOT NULL,
  stamina_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS cards (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  list TEXT NOT NULL,
  position REAL NOT NULL,
  title TEXT NOT NULL,
  difficulty INTEGER,
  description TEXT NOT NULL DEFAULT '',
  due TEXT,
  minutes INTEGER NOT NULL DEFAULT 0,
  completed_on TEXT,
  archived INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS cards_by_user ON cards(user_id, archived, list, position);
CREATE TABLE IF NOT EXISTS exp_log (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id TEXT NOT NULL REFERENCES users(id),
  amount INTEGER NOT NULL,
  source TEXT NOT NULL,
  source_detail TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS desafio_claims (
  user_id TEXT NOT NULL REFERENCES users(id),
  day TEXT NOT NULL,
  PRIMARY KEY (user_id, day)
);
CREATE TABLE IF NOT EXISTS hunts (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  card_id TEXT NOT NULL,
  planned_minutes INTEGER NOT NULL,
  started_at TEXT NOT NULL,
  state TEXT NOT NULL,
  logged_minutes INTEGER,
  session_id TEXT,
  ended_at TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS hunts_by_session ON hunts(user_id, session_id) WHERE session_id IS NOT NULL;
CREATE TABLE IF NOT EXISTS quests (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  title TEXT NOT NULL,
  description TEXT NOT NULL,
  objective TEXT NOT NULL,
  quest_type TEXT NOT NULL,
  status TEXT NOT NULL,
  deadline TEXT,
  completed_at TEXT,
  progress_current INTEGER NOT NULL DEFAULT 0,
  progress_total INTEGER NOT NULL DEFAULT 0,
  reward_exp INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS study_tracks (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  title TEXT NOT NULL,
  topic TEXT NOT NULL,
  status TEXT NOT NULL,
  level INTEGER NOT NULL DEFAULT 1,
  max_level_reached INTEGER NOT NULL DEFAULT 1,
  lessons_generated INTEGER NOT NULL DEFAULT 0,
  lessons_answered INTEGER NOT NULL DEFAULT 0,
  total_questions INTEGER NOT NULL DEFAULT 0,
  correct_answers INTEGER NOT NULL DEFAULT 0,
  streak_days INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL
);
`;

/** Opens (and creates when needed) the service's database in dataDir, or in a fresh temporary folder. */
export function openDatabase(dataDir?: string): { db: Db; dataDir: string } {
  const dir = dataDir ?? mkdtempSync(join(tmpdir(), 'orvel-local-service-'));
  mkdirSync(dir, { recursive: true });
  const db = new Database(join(dir, 'orvel.sqlite3'));
  db.pragma('journal_mode = WAL');
  db.pragma('foreign_keys = ON');
  db.pragma('busy_timeout = 2000');
  db.exec(SCHEMA);
  db.exec(STUDY_SCHEMA);
  db.exec(REVIEW_SCHEMA);
  db.exec(NARRATION_SCHEMA);
  db.exec(GAME_SCHEMA);
  db.exec(BOARD_SCHEMA);
  db.exec(PROJECT_SCHEMA);
  for (const schema of [NOTES_SCHEMA, MEMORIES_SCHEMA, PROFILE_SCHEMA, PROFILE_JOBS_SCHEMA, DOWNLOADS_SCHEMA, PAPERS_SCHEMA, UNIVERSITY_SCHEMA, INTEGRATIONS_SCHEMA, ADMIN_SCHEMA, TUTOR_SCHEMA, SHADOW_ARMY_SCHEMA, RECURRING_DAYS_SCHEMA, DAILY_LESSONS_SCHEMA]) db.exec(schema);
  return { db, dataDir: dir };
}
