import type { Db } from '../../store/database';
import { addReviewItem } from '../study/review-items';
import type { Question } from './lecture-writer';
import type { ZoomRecord } from './paper-zoom';

const clip = (text: string, max: number) => (text.length <= max ? text : `${text.slice(0, max - 1).trimEnd()}…`);

/** A flashcard of a cognitive zoom in the user's spaced review; the same zoom twice stays one card. */
export function zoomFlashcard(db: Db, userId: string, zoom: ZoomRecord): string {
  const { item } = addReviewItem(db, userId, {
    kind: 'flashcard_fact',
    origin: 'paper_zoom',
    origin_key: zoom.id,
    payload: {
      front: `Explique: ${clip(zoom.concept_name || zoom.excerpt || 'Trecho', 200)}`,
      back: clip(zoom.answer_md.replace(/\*\*/g, ''), 1200),
      hint: clip(zoom.excerpt, 200),
    },
  });
  return item.id;
}

/** The verification questions the user missed, scheduled for spaced review (once per paper and question). */
export function scheduleMissed(db: Db, userId: string, paperId: string, questions: Question[], answers: number[]): void {
  questions.forEach((question, index) => {
    if (answers[index] === question.answer_index) return;
    addReviewItem(db, userId, {
      kind: 'quiz',
      bloom: question.bloom,
      origin: 'paper_question',
      origin_key: `${paperId}:${index}`,
      payload: { prompt: question.prompt, options: question.options, answer_index: question.answer_index, explanation: question.explanation },
    });
  });
}
