import { randomUUID } from 'node:crypto';
import type { Db } from '../store/database';
import { shiftDay, localDay } from '../domain/calendar';
import { sql } from '../store/statements';
import { insertTrack } from '../domain/study/study-tracks';
import { insertLesson } from '../domain/study/study-lessons';
import { addConcepts, type ConceptSeed } from '../domain/study/study-knowledge';
import { writeLesson } from '../domain/study/lesson-writer';

type SeedSource = { title: string; kind: 'file' | 'url'; text: string; pages?: number; error?: [string, string] };
type SeedTrack = {
  title: string;
  topic: string;
  level: number;
  /** Scores of the answered lessons, oldest first; then how many lessons wait. */
  answered: number[];
  waiting: number;
  sources: SeedSource[];
  concepts: ConceptSeed[];
};

const c = (name: string, parents: string[], p_know: number, opportunities = 0, correct = 0): ConceptSeed => ({
  name,
  parents,
  p_know,
  opportunities,
  correct,
});

const ALGEBRA: SeedTrack = {
  title: 'Álgebra linear',
  topic: 'Vetores, matrizes e transformações',
  level: 3,
  answered: [3, 4, 2, 4],
  waiting: 1,
  sources: [
    { title: 'apostila-algebra-linear.pdf', kind: 'file', text: 'Vetores, matrizes, determinantes, sistemas lineares e autovalores.', pages: 12 },
    { title: 'https://pt.wikipedia.org/wiki/Matriz_(matemática)', kind: 'url', text: 'Matriz (matemática)', pages: 1 },
  ],
  concepts: [
    c('Vetores', [], 0.92, 6, 6),
    c('Combinação linear', ['Vetores'], 0.81, 4, 4),
    c('Dependência linear', ['Combinação linear'], 0.46, 4, 2),
    c('Espaço vetorial', ['Vetores'], 0.74, 3, 2),
    c('Subespaço', ['Espaço vetorial'], 0.58, 2, 1),
    c('Base', ['Dependência linear', 'Subespaço'], 0.38, 3, 1),
    c('Dimensão', ['Base'], 0.3),
    c('Matrizes', [], 0.88, 5, 5),
    c('Operações com matrizes', ['Matrizes'], 0.83, 4, 4),
    c('Determinante', ['Operações com matrizes'], 0.62, 3, 2),
    c('Matriz inversa', ['Determinante'], 0.41, 2, 1),
    c('Sistemas lineares', ['Matrizes'], 0.69, 3, 2),
    c('Escalonamento', ['Sistemas lineares'], 0.55, 2, 1),
    c('Posto', ['Escalonamento', 'Base'], 0.3),
    c('Transformação linear', ['Espaço vetorial', 'Matrizes'], 0.34, 1, 0),
    c('Núcleo e imagem', ['Transformação linear', 'Dimensão'], 0.3),
    c('Autovalores', ['Determinante', 'Transformação linear'], 0.27, 1, 0),
    c('Autovetores', ['Autovalores'], 0.3),
    c('Diagonalização', ['Autovetores', 'Matriz inversa'], 0.3),
    c('Produto interno', ['Espaço vetorial'], 0.49, 1, 0),
  ],
};

const LOGARITHMS: SeedTrack = {
  title: 'Logaritmos',
  topic: 'Propriedades, mudança de base e equações logarítmicas',
  level: 2,
  answered: [3, 2],
  waiting: 2,
  sources: [
    { title: 'resumo-logaritmos.txt', kind: 'file', text: 'Logaritmo é o expoente. Propriedades: produto, quociente, potência. Mudança de base.', pages: 1 },
    { title: 'lista-exercicios.pdf', kind: 'file', text: '', error: ['O PDF não pôde ser lido.', 'Exporte o arquivo como PDF de novo e reenvie.'] },
  ],
  concepts: [
    c('Potências', [], 0.86, 3, 3),
    c('Definição de logaritmo', ['Potências'], 0.64, 3, 2),
    c('Propriedades operatórias', ['Definição de logaritmo'], 0.44, 2, 1),
    c('Mudança de base', ['Propriedades operatórias'], 0.3),
    c('Equações logarítmicas', ['Propriedades operatórias', 'Mudança de base'], 0.3),
  ],
};

const OUTCOME = (score: number, total: number) => (score / total >= 0.8 ? 'LEVEL_UP' : score / total < 0.5 ? 'LEVEL_DOWN' : 'HOLD');

function seedTrack(db: Db, userId: string, track: SeedTrack, createdAt: Date): string {
  const trackId = insertTrack(db, userId, { title: track.title, topic: track.topic, guidance: '', level: track.level, questions_per_lesson: 4 }, createdAt.toISOString());
  const now = new Date();
  for (const source of track.sources) {
    sql(
      db,
      `INSERT INTO study_sources (id, track_id, user_id, title, kind, status, content_type, url, extracted_text, indexed_pages,
         error_message, error_action, created_at) VALUES (?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?)`,
    ).run(
      randomUUID(), trackId, userId, source.title, source.kind, source.error ? 'ERROR' : 'READY',
      source.kind === 'url' ? source.title : null, source.text, source.pages ?? null,
      source.error?.[0] ?? null, source.error?.[1] ?? null, createdAt.toISOString(),
    );
  }
  const texts = track.sources.filter((source) => !source.error).map((source) => ({ title: source.title, text: source.text }));
  const total = track.answered.length + track.waiting;
  // Answered lessons lie behind, one a day; the waiting ones end today, the oldest of them overdue.
  for (let index = 0; index < total; index += 1) {
    const day = shiftDay(localDay(), index - total + 1);
    const written = writeLesson({ trackTitle: track.title, topic: track.topic, guidance: '', level: track.level, ordinal: index + 1, questionCount: 4, sources: texts });
    const score = track.answered[index];
    const answered =
      score === undefined
        ? undefined
        : {
            answers: written.questions.map((question, at) => (at < score ? question.answer_index : (question.answer_index + 1) % 4)),
            score_correct: score,
            level_after: track.level,
            outcome: OUTCOME(score, 4),
            study_seconds: 420 + index * 95,
            answered_at: new Date(`${day}T21:00:00`).toISOString(),
          };
    insertLesson(db, userId, trackId, { ...written, level: track.level, lesson_date: day, answered }, new Date(now.getTime() - (total - index) * 60_000).toISOString());
  }
  const questions = track.answered.length * 4;
  const correct = track.answered.reduce((sum, score) => sum + score, 0);
  sql(
    db,
    'UPDATE study_tracks SET lessons_answered = ?, total_questions = ?, correct_answers = ?, max_level_reached = ? WHERE id = ?',
  ).run(track.answered.length, questions, correct, track.level, trackId);
  addConcepts(db, trackId, track.concepts);
  return trackId;
}

/** Two study tracks with lessons behind and ahead, sources and a knowledge tree; answers the first track's id. */
export function seedStudy(db: Db, userId: string): string {
  const now = Date.now();
  const algebra = seedTrack(db, userId, ALGEBRA, new Date(now - 10 * 86_400_000));
  seedTrack(db, userId, LOGARITHMS, new Date(now - 3 * 86_400_000));
  return algebra;
}
