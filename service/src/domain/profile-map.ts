import { randomUUID } from 'node:crypto';
import type { Db } from '../store/database';
import { findAccount } from '../auth/accounts';
import { sql } from '../store/statements';
import { listMemoryRows } from './memories';

export const PROFILE_SCHEMA = `
CREATE TABLE IF NOT EXISTS profile_settings (
  user_id TEXT PRIMARY KEY REFERENCES users(id),
  automatic INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE IF NOT EXISTS profile_consolidations (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  introduction TEXT NOT NULL,
  claims TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS profile_consolidations_by_user ON profile_consolidations(user_id, created_at);
`;

export type EvidenceGroup = 'preferences' | 'goals' | 'learning' | 'interests' | 'journey';

export type EvidenceRecord = {
  id: string;
  group: EvidenceGroup;
  kind: string;
  text: string;
  created_at: string;
  updated_at: string;
  confirmed: boolean;
  memory_id: string | null;
  track_id: string | null;
  correct?: number;
  opportunities?: number;
};

export type Claim = { title: string; detail: string; evidence_ids: string[] };

const GROUP_OF_MEMORY_TYPE: Record<string, EvidenceGroup> = {
  preference: 'preferences',
  directive: 'preferences',
  reflection: 'goals',
  study_doubt: 'learning',
  paper_feedback: 'learning',
  conversation: 'interests',
  daily_review: 'journey',
  card_completion: 'journey',
};

type TrackRow = { id: string; title: string; topic: string; total_questions: number; correct_answers: number; created_at: string };

/** Everything the map is built from: the person's memories and what their study tracks show. */
export function readEvidence(db: Db, userId: string): EvidenceRecord[] {
  const fromMemories = listMemoryRows(db, userId).map(
    (row): EvidenceRecord => ({
      id: `memory:${row.id}`,
      group: GROUP_OF_MEMORY_TYPE[row.memory_type] ?? 'interests',
      kind: row.memory_type,
      text: row.memory,
      created_at: row.created_at,
      updated_at: row.updated_at,
      confirmed: row.user_confirmed === 1,
      memory_id: row.id,
      track_id: null,
    }),
  );
  const tracks = sql(db, 'SELECT id, title, topic, total_questions, correct_answers, created_at FROM study_tracks WHERE user_id = ? ORDER BY created_at').all(
    userId,
  ) as TrackRow[];
  const fromTracks = tracks.flatMap((track): EvidenceRecord[] => {
    const base = { created_at: track.created_at, updated_at: track.created_at, confirmed: false, memory_id: null, track_id: track.id };
    const records: EvidenceRecord[] = [{ ...base, id: `track:${track.id}`, group: 'goals', kind: 'study_track', text: `${track.title}: ${track.topic}` }];
    if (track.total_questions > 0) {
      records.push({
        ...base,
        id: `learning:${track.id}`,
        group: 'learning',
        kind: 'observed_learning',
        text: `Exercícios de ${track.title}`,
        correct: track.correct_answers,
        opportunities: track.total_questions,
      });
    }
    return records;
  });
  return [...fromMemories, ...fromTracks];
}

const AREA_CLAIMS: [EvidenceGroup[], string][] = [
  [['preferences'], 'Como você prefere aprender'],
  [['goals'], 'Para onde você está indo'],
  [['learning'], 'O que você está construindo'],
  [['interests', 'journey'], 'O que tem ocupado você'],
];

/** The deterministic stand-in of the consolidation: one interpretation per area that has records. */
export function interpret(name: string, evidence: EvidenceRecord[]): { introduction: string; claims: Claim[] } {
  const claims: Claim[] = [];
  for (const [groups, title] of AREA_CLAIMS) {
    const records = evidence.filter((record) => groups.includes(record.group)).sort((a, b) => b.updated_at.localeCompare(a.updated_at)).slice(0, 3);
    if (records.length === 0) continue;
    const detail = records.map((record) => record.text.replace(/[.\s]+$/, '')).join('; ');
    claims.push({ title, detail: `${detail}.`, evidence_ids: records.map((record) => record.id) });
  }
  const first = name.split(/\s+/)[0] || 'Você';
  const introduction = `${first}, esta visão reúne ${evidence.length} registros em ${claims.length} interpretações. Revise e confirme o que fizer sentido.`;
  return { introduction, claims };
}

export function consolidate(db: Db, userId: string, at = new Date().toISOString()): void {
  const account = findAccount(db, userId);
  const { introduction, claims } = interpret(account?.name ?? '', readEvidence(db, userId));
  sql(db, 'INSERT INTO profile_consolidations (id, user_id, introduction, claims, created_at) VALUES (?, ?, ?, ?, ?)').run(
    randomUUID(),
    userId,
    introduction,
    JSON.stringify(claims),
    at,
  );
}

export function setAutomatic(db: Db, userId: string, automatic: boolean): void {
  sql(db, 'INSERT INTO profile_settings (user_id, automatic) VALUES (?, ?) ON CONFLICT(user_id) DO UPDATE SET automatic = excluded.automatic').run(
    userId,
    automatic ? 1 : 0,
  );
}

type ConsolidationRow = { id: string; introduction: string; claims: string; created_at: string };

export function readProfileMap(db: Db, userId: string, pendingJob: { id: string } | null) {
  const account = findAccount(db, userId);
  const evidence = readEvidence(db, userId);
  const history = (
    sql(db, 'SELECT id, introduction, claims, created_at FROM profile_consolidations WHERE user_id = ? ORDER BY created_at DESC').all(userId) as ConsolidationRow[]
  ).map((row) => ({ id: row.id, created_at: row.created_at, introduction: row.introduction, claims: JSON.parse(row.claims) as Claim[] }));
  const latest = history[0];
  const newestRecord = evidence.reduce((newest, record) => (record.updated_at > newest ? record.updated_at : newest), '');
  const settings = sql(db, 'SELECT automatic FROM profile_settings WHERE user_id = ?').get(userId) as { automatic: number } | undefined;
  return {
    name: account?.name ?? '',
    summary: latest
      ? { introduction: latest.introduction, claims: latest.claims, generated_at: latest.created_at }
      : { introduction: '', claims: [], generated_at: null },
    summary_status: evidence.length > 0 && (!latest || newestRecord > latest.created_at) ? 'outdated' : 'current',
    automatic: settings ? settings.automatic === 1 : true,
    memory_available: true,
    evidence,
    history: history.map(({ id, created_at, claims }) => ({ id, created_at, claims })),
    pending_job: pendingJob,
  };
}
