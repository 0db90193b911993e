import type { Db } from '../store/database';
import { localDay, shiftDay } from '../domain/calendar';
import { sql } from '../store/statements';
import { addReviewItem, type NewReviewItem } from '../domain/study/review-items';

/** `track` is the title of one of the demo's tracks. */
type SeedItem = NewReviewItem & { inDays: number; track: string };

const ITEMS: SeedItem[] = [
  { kind: 'flashcard_fact', origin: 'doubt', bloom: 'Lembrar', inDays: 0, track: 'Álgebra linear', payload: { front: 'O que é um autovetor?', back: 'Um vetor $v \\neq 0$ que a transformação só estica: $Av = \\lambda v$.', hint: 'pense em $Av$' } },
  { kind: 'quiz', origin: 'lesson', bloom: 'Aplicar', inDays: -1, track: 'Álgebra linear', payload: { prompt: 'Quando uma matriz quadrada $A$ é invertível?', options: ['Quando $\\det A = 0$', 'Quando $\\det A \\neq 0$', 'Sempre que for simétrica', 'Quando tem uma linha nula'], answer_index: 1, explanation: 'A inversa existe exatamente quando o determinante não é zero.' } },
  { kind: 'flashcard_relation', origin: 'paper', bloom: 'Compreender', inDays: -2, track: 'Álgebra linear', payload: { front: 'Posto e núcleo de $A_{m \\times n}$', back: '$\\operatorname{posto}(A) + \\dim \\ker A = n$' } },
  { kind: 'quiz', origin: 'lesson', bloom: 'Lembrar', inDays: 0, track: 'Logaritmos', payload: { prompt: 'Quanto vale $\\log_2 8$?', options: ['2', '3', '4', '8'], answer_index: 1, explanation: '$2^3 = 8$.' } },
  { kind: 'flashcard_fact', origin: 'doubt', bloom: 'Lembrar', inDays: 3, track: 'Álgebra linear', payload: { front: 'O que é o posto de uma matriz?', back: 'O número de linhas (ou colunas) linearmente independentes.' } },
  { kind: 'flashcard_fact', origin: 'lesson', bloom: 'Lembrar', inDays: 9, track: 'Logaritmos', payload: { front: 'Propriedade do produto', back: '$\\log_b(xy) = \\log_b x + \\log_b y$' } },
];

/** A review queue with items due today, overdue ones and some coming back later, on the demo's tracks. */
export function seedReview(db: Db, userId: string): void {
  const today = localDay();
  const tracks = sql(db, 'SELECT id, title FROM study_tracks WHERE user_id = ?').all(userId) as { id: string; title: string }[];
  ITEMS.forEach(({ inDays, track, ...item }, index) => {
    const trackId = tracks.find((candidate) => candidate.title === track)?.id ?? null;
    const { item: stored } = addReviewItem(db, userId, { ...item, track_id: trackId } as NewReviewItem);
    sql(db, 'UPDATE study_review_items SET due_on = ?, lapses = ? WHERE id = ?').run(shiftDay(today, inDays), index === 1 ? 2 : 0, stored.id);
  });
}
