import type { Db } from '../store/database';
import { sql } from '../store/statements';

// Skills grow from what the account really did; nothing is stored, so they are never out of step.
const SKILLS: { id: string; name: string; source: string; points: string }[] = [
  { id: 'foco', name: 'Foco', source: 'minutos em sessões de foco', points: "SELECT COALESCE(SUM(logged_minutes), 0) AS n FROM hunts WHERE user_id = ? AND state = 'COMPLETED'" },
  { id: 'organizacao', name: 'Organização', source: 'tarefas concluídas', points: 'SELECT 10 * COUNT(*) AS n FROM cards WHERE user_id = ? AND completed_on IS NOT NULL' },
  { id: 'estudo', name: 'Estudo', source: 'lições respondidas', points: 'SELECT 20 * COUNT(*) AS n FROM study_lessons WHERE user_id = ? AND answered_at IS NOT NULL' },
  { id: 'memoria', name: 'Memória', source: 'revisões respondidas', points: 'SELECT 5 * COUNT(*) AS n FROM study_review_log WHERE user_id = ?' },
  { id: 'escrita', name: 'Escrita', source: 'notas escritas', points: 'SELECT 5 * COUNT(*) AS n FROM notes WHERE user_id = ?' },
];

/** Level n needs 50 × n² points in all: each level asks a little more than the one before. */
const levelOf = (points: number) => Math.floor(Math.sqrt(points / 50)) + 1;

export function listSkills(db: Db, userId: string) {
  return SKILLS.map((skill) => {
    const points = (sql(db, skill.points).get(userId) as { n: number }).n;
    const level = levelOf(points);
    const floor = 50 * (level - 1) ** 2;
    return { id: skill.id, name: skill.name, source: skill.source, level, exp: points - floor, exp_to_next: 50 * level ** 2 - floor };
  });
}
