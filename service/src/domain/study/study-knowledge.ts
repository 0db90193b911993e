import type { Db } from '../../store/database';
import { sql } from '../../store/statements';
import { ABANDONED, ownedTrack } from './study-tracks';

type ConceptRow = {
  track_id: string;
  name: string;
  parents: string;
  p_know: number;
  p_learn: number;
  p_guess: number;
  p_slip: number;
  opportunities: number;
  correct: number;
};

const conceptView = (row: ConceptRow) => ({ ...row, parents: JSON.parse(row.parents) as string[] });

export function trackKnowledge(db: Db, userId: string, trackId: string) {
  ownedTrack(db, userId, trackId);
  const rows = sql(db, 'SELECT * FROM study_concepts WHERE track_id = ? ORDER BY position').all(trackId) as ConceptRow[];
  return { concepts: rows.map(conceptView) };
}

export function allKnowledge(db: Db, userId: string) {
  const rows = sql(
    db,
    `SELECT c.* FROM study_concepts c JOIN study_tracks t ON t.id = c.track_id
     WHERE t.user_id = ? AND t.status != '${ABANDONED}' ORDER BY t.created_at, t.rowid, c.position`,
  ).all(userId) as ConceptRow[];
  return { concepts: rows.map(conceptView) };
}

export type ConceptSeed = { name: string; parents: string[]; p_know?: number; opportunities?: number; correct?: number };

/** Adds concepts a lesson introduced; a concept the track already tracks keeps its estimate. */
export function addConcepts(db: Db, trackId: string, concepts: ConceptSeed[]): void {
  const { next } = sql(db, 'SELECT COALESCE(MAX(position), -1) + 1 AS next FROM study_concepts WHERE track_id = ?').get(trackId) as {
    next: number;
  };
  const insert = sql(
    db,
    `INSERT OR IGNORE INTO study_concepts (track_id, name, position, parents, p_know, p_learn, p_guess, p_slip, opportunities, correct)
     VALUES (?, ?, ?, ?, ?, 0.15, 0.2, 0.1, ?, ?)`,
  );
  concepts.forEach((concept, index) => {
    insert.run(trackId, concept.name, next + index, JSON.stringify(concept.parents), concept.p_know ?? 0.3, concept.opportunities ?? 0, concept.correct ?? 0);
  });
}

/** The concept the track's newest lesson ended on, which the next lesson builds upon. */
export function lastConcept(db: Db, trackId: string): string | undefined {
  const row = sql(db, 'SELECT name FROM study_concepts WHERE track_id = ? ORDER BY position DESC LIMIT 1').get(trackId) as
    | { name: string }
    | undefined;
  return row?.name;
}
