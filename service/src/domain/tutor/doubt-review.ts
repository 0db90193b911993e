import type { Db } from '../../store/database';
import { addReviewItem } from '../study/review-items';
import type { DoubtRow } from './teaching-doubts';

/**
 * The one place a doubt becomes a review item: a flashcard that asks the doubt again and shows the
 * teacher's answer on its back. Keyed by the doubt, so it is made once.
 */
export function addDoubtReviewItem(db: Db, userId: string, doubt: DoubtRow): string {
  const front = doubt.question.trim() || `Explique: "${doubt.excerpt.trim()}"`;
  const { item } = addReviewItem(db, userId, {
    track_id: doubt.track_id,
    origin: 'doubt',
    origin_key: doubt.id,
    kind: 'flashcard_fact',
    payload: { front, back: doubt.answer.trim() || front },
  });
  return item.id;
}
