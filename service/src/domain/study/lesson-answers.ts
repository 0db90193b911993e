import type { ServiceContext } from '../../service-context';
import type { Db } from '../../store/database';
import { HttpError, invalid } from '../../http/http-error';
import { sql } from '../../store/statements';
import { awardExp, readGameProfile } from '../game-profile';
import { rememberLesson } from '../activity-memories';
import { LEVEL_LABELS, ownedTrack, publishStudy } from './study-tracks';
import { lessonView, ownedLesson, type LessonRow } from './study-lessons';
import { addReviewItem } from './review-items';
import { lessonExp, observe, outcomeFor, scoreAnswers, type Mastery, type Outcome } from './lesson-scoring';
import type { WrittenQuestion } from './lesson-writer';

type StoredQuestion = Partial<WrittenQuestion> & { prompt: string; options: string[]; answer_index: number; disputed?: boolean; dispute_reason?: string };
type ConceptRow = Mastery & { name: string; opportunities: number; correct: number };

const questionsOf = (row: LessonRow) => JSON.parse(row.questions) as StoredQuestion[];
const fold = (text: string) => text.toLocaleLowerCase('pt-BR').trim();

/** The concept a question checks: its own when the track tracks it, else one of the track's five weakest, in turn. */
function conceptFor(concepts: ConceptRow[], question: StoredQuestion, index: number): ConceptRow | undefined {
  const named = question.concept ? concepts.find((concept) => fold(concept.name) === fold(question.concept!)) : undefined;
  if (named) return named;
  const weakest = [...concepts].sort((a, b) => a.p_know - b.p_know).slice(0, 5);
  return weakest[index % Math.max(1, weakest.length)];
}

function updateMastery(db: Db, trackId: string, questions: StoredQuestion[], answers: number[]): void {
  const concepts = sql(db, 'SELECT name, p_know, p_learn, p_guess, p_slip, opportunities, correct FROM study_concepts WHERE track_id = ?').all(
    trackId,
  ) as ConceptRow[];
  if (concepts.length === 0) return;
  const write = sql(db, 'UPDATE study_concepts SET p_know = ?, opportunities = ?, correct = ? WHERE track_id = ? AND name = ?');
  questions.forEach((question, index) => {
    if (question.disputed || answers[index] < 0) return;
    const concept = conceptFor(concepts, question, index);
    if (!concept) return;
    const hit = answers[index] === question.answer_index;
    concept.p_know = observe(concept, hit);
    concept.opportunities += 1;
    concept.correct += hit ? 1 : 0;
    write.run(concept.p_know, concept.opportunities, concept.correct, trackId, concept.name);
  });
}

function checkAnswers(questions: StoredQuestion[], answers: number[]): void {
  if (answers.length !== questions.length) {
    throw invalid([{ loc: ['body', 'answers'], msg: `answers: deve ter uma resposta por questão (${questions.length}).`, type: 'value_error' }]);
  }
  const bad = answers.findIndex((answer, index) => answer < -1 || answer >= questions[index].options.length);
  if (bad >= 0) throw invalid([{ loc: ['body', 'answers', bad], msg: `answers: a resposta da questão ${bad + 1} não é uma opção.`, type: 'value_error' }]);
}

function publishLevelMove(ctx: ServiceContext, userId: string, trackId: string, from: number, to: number): void {
  if (to > from) publishStudy(ctx, userId, 'LEVEL_UP', { track_id: trackId, from, to, label: LEVEL_LABELS[to] });
  else if (to < from) publishStudy(ctx, userId, 'LEVEL_DOWN', { track_id: trackId, from, to, label: LEVEL_LABELS[to] });
}

/** Corrects a lesson once: scores it, moves the track's level, updates mastery, awards points and keeps each miss for review. */
export function answerLesson(ctx: ServiceContext, userId: string, lessonId: string, answers: number[], studySeconds: number) {
  const { db } = ctx;
  const row = ownedLesson(db, userId, lessonId);
  if (row.answered_at !== null) throw new HttpError(409, 'Esta lição já foi respondida.');
  const questions = questionsOf(row);
  checkAnswers(questions, answers);
  const score = scoreAnswers(questions, answers);
  const { outcome, level_after: levelAfter } = outcomeFor(row.level, score);
  const expAwarded = lessonExp(score.correct, outcome);
  const gameLevelBefore = readGameProfile(db, userId).level;
  const track = ownedTrack(db, userId, row.track_id);
  const now = new Date();

  db.transaction(() => {
    sql(
      db,
      `UPDATE study_lessons SET answers = ?, answered_at = ?, score_correct = ?, score_total = ?, outcome = ?, level_after = ?, study_seconds = ?
       WHERE id = ?`,
    ).run(JSON.stringify(answers), now.toISOString(), score.correct, score.total, outcome, levelAfter, studySeconds, lessonId);
    sql(
      db,
      `UPDATE study_tracks SET level = ?, max_level_reached = MAX(max_level_reached, ?), lessons_answered = lessons_answered + 1,
         total_questions = total_questions + ?, correct_answers = correct_answers + ? WHERE id = ?`,
    ).run(levelAfter, levelAfter, score.total, score.correct, track.id);
    updateMastery(db, track.id, questions, answers);
    questions.forEach((question, index) => {
      if (question.disputed || answers[index] === question.answer_index) return;
      addReviewItem(db, userId, {
        kind: 'quiz',
        origin: 'lesson',
        origin_key: `${lessonId}:${index}`,
        track_id: track.id,
        bloom: question.bloom ?? null,
        payload: { prompt: question.prompt, options: question.options, answer_index: question.answer_index, explanation: question.explanation ?? '' },
      });
    });
  })();

  if (expAwarded > 0) awardExp(ctx, userId, expAwarded, 'study', `Lição respondida: ${row.title}`);
  const gameLevelAfter = readGameProfile(db, userId).level;
  publishStudy(ctx, userId, 'LESSON_ANSWERED', { track_id: track.id, lesson_id: lessonId, correct: score.correct, total: score.total, outcome });
  publishLevelMove(ctx, userId, track.id, row.level, levelAfter);
  rememberLesson(ctx, userId, { title: row.title, trackTitle: track.title, correct: score.correct, total: score.total });
  return {
    lesson: lessonView(ownedLesson(db, userId, lessonId)),
    score,
    outcome,
    level_before: row.level,
    level_after: levelAfter,
    level_label: LEVEL_LABELS[levelAfter] ?? '?',
    exp_awarded: expAwarded,
    exp_result: { leveled_up: gameLevelAfter > gameLevelBefore, new_level: gameLevelAfter },
    // The local service keeps no link to a card of the day on an outside board.
    card_completed: false,
  };
}

/**
 * Takes a wrong question out of an answered lesson's count. The level is recalculated only while this is the
 * track's latest answered lesson: once another lesson ran after it, the track's level already built on it.
 */
export function disputeQuestion(ctx: ServiceContext, userId: string, lessonId: string, index: number, reason: string) {
  const { db } = ctx;
  const row = ownedLesson(db, userId, lessonId);
  if (row.answered_at === null || row.answers === null) throw new HttpError(409, 'Responda a lição antes de contestar uma questão.');
  const questions = questionsOf(row);
  const answers = JSON.parse(row.answers) as number[];
  const question = questions[index];
  if (!question) throw invalid([{ loc: ['body', 'index'], msg: 'index: questão inexistente.', type: 'value_error' }]);
  if (question.disputed) throw new HttpError(409, 'Esta questão já foi anulada.');
  if (answers[index] === question.answer_index) throw new HttpError(409, 'Só uma questão errada pode ser anulada.');

  questions[index] = { ...question, disputed: true, dispute_reason: reason };
  const score = scoreAnswers(questions, answers);
  const later = sql(db, 'SELECT COUNT(*) AS n FROM study_lessons WHERE track_id = ? AND answered_at > ?').get(row.track_id, row.answered_at) as {
    n: number;
  };
  const oldOutcome = (row.outcome ?? 'HOLD') as Outcome;
  const oldLevelAfter = row.level_after ?? row.level;
  const recalculated = later.n === 0 ? outcomeFor(row.level, score) : { outcome: oldOutcome, level_after: oldLevelAfter };
  const levelMoved = recalculated.level_after !== oldLevelAfter;
  const expExtra = Math.max(0, lessonExp(score.correct, recalculated.outcome) - lessonExp(score.correct, oldOutcome));

  db.transaction(() => {
    sql(db, 'UPDATE study_lessons SET questions = ?, score_correct = ?, score_total = ?, outcome = ?, level_after = ? WHERE id = ?').run(
      JSON.stringify(questions),
      score.correct,
      score.total,
      recalculated.outcome,
      recalculated.level_after,
      lessonId,
    );
    sql(db, 'UPDATE study_tracks SET total_questions = MAX(0, total_questions - 1) WHERE id = ?').run(row.track_id);
    if (levelMoved) {
      sql(db, 'UPDATE study_tracks SET level = ?, max_level_reached = MAX(max_level_reached, ?) WHERE id = ?').run(
        recalculated.level_after,
        recalculated.level_after,
        row.track_id,
      );
    }
    // A question with a wrong key is nothing to remember; an item already reviewed keeps its history.
    sql(db, "DELETE FROM study_review_items WHERE user_id = ? AND origin = 'lesson' AND origin_key = ? AND reps = 0").run(userId, `${lessonId}:${index}`);
  })();

  if (expExtra > 0) awardExp(ctx, userId, expExtra, 'study', `Questão anulada: ${row.title}`);
  publishStudy(ctx, userId, 'QUESTION_DISPUTED', { track_id: row.track_id, lesson_id: lessonId, index });
  if (levelMoved) publishLevelMove(ctx, userId, row.track_id, oldLevelAfter, recalculated.level_after);
  return {
    lesson: lessonView(ownedLesson(db, userId, lessonId)),
    score,
    outcome: recalculated.outcome,
    level_moved: levelMoved,
    level_after: recalculated.level_after,
    level_label: LEVEL_LABELS[recalculated.level_after] ?? '?',
    exp_extra: expExtra,
  };
}
