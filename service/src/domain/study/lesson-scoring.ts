// The rules that turn a lesson's answers into a score, a level move, points and new mastery estimates.

export type ScoredQuestion = { answer_index: number; disputed?: boolean };
export type Outcome = 'LEVEL_UP' | 'HOLD' | 'HOLD_CAP' | 'LEVEL_DOWN';

export const TOP_LEVEL = 10;
/** The share of hits that raises the level, and the share under which it drops. */
export const LEVEL_UP_SHARE = 0.8;
export const LEVEL_DOWN_SHARE = 0.5;
export const EXP_PER_HIT = 5;
export const EXP_LEVEL_UP_BONUS = 10;

/** A disputed question leaves the count: it is neither a hit nor a miss. */
export function scoreAnswers(questions: ScoredQuestion[], answers: number[]): { correct: number; total: number } {
  let correct = 0;
  let total = 0;
  questions.forEach((question, index) => {
    if (question.disputed) return;
    total += 1;
    if (answers[index] === question.answer_index) correct += 1;
  });
  return { correct, total };
}

export function outcomeFor(level: number, score: { correct: number; total: number }): { outcome: Outcome; level_after: number } {
  // With every question disputed there is nothing to judge the level by.
  if (score.total === 0) return { outcome: 'HOLD', level_after: level };
  const share = score.correct / score.total;
  if (share >= LEVEL_UP_SHARE) return level >= TOP_LEVEL ? { outcome: 'HOLD_CAP', level_after: level } : { outcome: 'LEVEL_UP', level_after: level + 1 };
  if (share < LEVEL_DOWN_SHARE && level > 1) return { outcome: 'LEVEL_DOWN', level_after: level - 1 };
  return { outcome: 'HOLD', level_after: level };
}

export const lessonExp = (correct: number, outcome: Outcome) => correct * EXP_PER_HIT + (outcome === 'LEVEL_UP' ? EXP_LEVEL_UP_BONUS : 0);

export type Mastery = { p_know: number; p_learn: number; p_guess: number; p_slip: number };

/** One observed answer on a concept (knowledge tracing): the evidence first, then the chance of having learnt from it. */
export function observe(mastery: Mastery, correct: boolean): number {
  const { p_know: know, p_learn: learn, p_guess: guess, p_slip: slip } = mastery;
  const posterior = correct
    ? (know * (1 - slip)) / (know * (1 - slip) + (1 - know) * guess)
    : (know * slip) / (know * slip + (1 - know) * (1 - guess));
  const next = posterior + (1 - posterior) * learn;
  return Math.min(0.999, Math.max(0.001, next));
}
