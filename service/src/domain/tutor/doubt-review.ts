import { randomUUID } from 'node:crypto';
import type { Db } from '../../store/database';
import { localDay } from '../calendar';
import { sql } from '../../store/statements';
import type { DoubtRow } from './teaching-doubts';

/** The one place a doubt becomes a review item: the card asks the doubt and the teacher's answer is its back. */
export function addDoubtReviewItem(db: Db, userId: string, doubt: DoubtRow): string {
  const id = randomUUID();
  sql(db, 'INSERT INTO review_items (id, user_id, track_id, prompt, due_on) VALUES (?, ?, ?, ?, ?)').run(
    id,
    userId,
    doubt.track_id,
    doubt.question || doubt.excerpt,
    localDay(),
  );
  return id;
}
