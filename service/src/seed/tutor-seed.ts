import { randomUUID } from 'node:crypto';
import type { Db } from '../store/database';
import { sql } from '../store/statements';

const DOUBTS = [
  {
    excerpt: 'Dois vetores são linearmente independentes quando nenhum é múltiplo do outro.',
    question: 'E com três vetores, basta olhar de dois em dois?',
    answer:
      'Não basta. Três vetores podem ser dois a dois independentes e ainda assim um deles ser combinação dos outros dois, como $(1,0)$, $(0,1)$ e $(1,1)$ no plano. O teste é a equação $a u + b v + c w = 0$: eles são independentes só se a única solução for $a = b = c = 0$.',
  },
  {
    excerpt: 'O determinante mede como a transformação muda as áreas.',
    question: 'Por que determinante zero quer dizer que não existe inversa?',
    answer:
      'Se $\\det A = 0$, a transformação achata o plano numa reta (ou num ponto): pontos diferentes vão parar no mesmo lugar. Como não dá para saber de onde cada ponto veio, nenhuma transformação desfaz isso, e $A^{-1}$ não existe.',
  },
];

/** Two doubts already answered by the tutor on the demo's linear algebra track, so the doubt list is not empty. */
export function seedTutor(db: Db, userId: string, now: Date): void {
  const lesson = sql(
    db,
    `SELECT l.id, l.track_id FROM study_lessons l JOIN study_tracks t ON t.id = l.track_id
     WHERE l.user_id = ? AND t.title = 'Álgebra linear' AND l.answered_at IS NOT NULL ORDER BY l.lesson_date LIMIT 1`,
  ).get(userId) as { id: string; track_id: string } | undefined;
  if (!lesson) return;
  const insert = sql(
    db,
    `INSERT INTO study_doubts (id, user_id, track_id, lesson_id, job_id, excerpt, question, answer, created_at)
     VALUES (?, ?, ?, ?, NULL, ?, ?, ?, ?)`,
  );
  DOUBTS.forEach((doubt, index) => {
    const askedAt = new Date(now.getTime() - (DOUBTS.length - index) * 86_400_000).toISOString();
    insert.run(randomUUID(), userId, lesson.track_id, lesson.id, doubt.excerpt, doubt.question, doubt.answer, askedAt);
  });
}
