import type { ServiceContext } from '../../service-context';
import { HttpError, invalid } from '../../http/http-error';
import { sql } from '../../store/statements';
import { awardExp } from '../game-profile';
import { createTrack } from '../study/study-tracks';
import { lectureOf, ownedPaper, paperView } from './paper-store';
import { ownedZoom, saveZoom } from './paper-zoom';
import { scheduleMissed } from './paper-review-items';

const EXP_BASE = 20;
const EXP_PER_CORRECT = 10;

/** Scores the verification and schedules the missed questions for review; points are given once, on the first answer. */
export function answerPaper(ctx: ServiceContext, userId: string, paperId: string, answers: number[], studySeconds: number) {
  const row = ownedPaper(ctx.db, userId, paperId);
  const questions = lectureOf(row)?.questions ?? [];
  if (questions.length === 0) {
    throw new HttpError(422, 'Este artigo não tem questões para responder.');
  }
  if (answers.length !== questions.length) {
    throw invalid([{ loc: ['body', 'answers'], msg: `answers: deve ter ${questions.length} respostas.`, type: 'length' }]);
  }
  const correct = questions.filter((question, index) => answers[index] === question.answer_index).length;
  const firstTime = row.answered_at === null;
  const exp = firstTime ? EXP_BASE + EXP_PER_CORRECT * correct : 0;
  ctx.db.transaction(() => {
    sql(
      ctx.db,
      `UPDATE paper_reviews SET answers = ?, answered_at = ?, score_correct = ?, score_total = ?,
         exp_awarded = COALESCE(exp_awarded, 0) + ? WHERE id = ?`,
    ).run(JSON.stringify(answers), new Date().toISOString(), correct, questions.length, exp, paperId);
    scheduleMissed(ctx.db, userId, paperId, questions, answers);
    if (exp > 0) awardExp(ctx, userId, exp, 'PAPER_REVIEW', `${row.title} (${Math.round(studySeconds / 60)} min)`);
  })();
  return {
    score: { correct, total: questions.length },
    exp_awarded: exp,
    paper: paperView(ctx.db, ownedPaper(ctx.db, userId, paperId)),
  };
}

export type ConceptTrack = { concept_name: string; why_needed: string; domain: string; zoom_id: string | null; level: number };

/** A study track about one of the paper's concepts, linked back to the paper (and to the zoom it came from). */
export function createConceptTrack(ctx: ServiceContext, userId: string, paperId: string, input: ConceptTrack) {
  const row = ownedPaper(ctx.db, userId, paperId);
  const zoom = input.zoom_id ? ownedZoom(ctx.db, userId, input.zoom_id) : undefined;
  const track = createTrack(ctx, userId, {
    title: input.concept_name.slice(0, 120),
    topic: (input.why_needed || input.concept_name).slice(0, 2000),
    guidance: `Fundamento do artigo "${row.title}"${input.domain ? ` (${input.domain})` : ''}.`,
    level: input.level,
    questions_per_lesson: 4,
  });
  sql(ctx.db, 'UPDATE paper_reviews SET linked_track_id = ? WHERE id = ?').run(track.id, paperId);
  if (zoom && zoom.paperId === paperId) saveZoom(ctx.db, { ...zoom.record, spawned_track_id: track.id });
  return { track };
}
