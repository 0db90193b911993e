import { describe, expect, it } from 'vitest';
import { lessonExp, observe, outcomeFor, scoreAnswers } from './lesson-scoring';

describe('lesson scoring', () => {
  it('leaves disputed questions out of the count, and an unanswered one is a miss', () => {
    const questions = [{ answer_index: 0 }, { answer_index: 1, disputed: true }, { answer_index: 2 }, { answer_index: 3 }];
    expect(scoreAnswers(questions, [0, -1, 2, -1])).toEqual({ correct: 2, total: 3 });
    expect(scoreAnswers(questions, [0, 1, 1, 3])).toEqual({ correct: 2, total: 3 });
  });

  it.each([
    [2, 4, 4, 'LEVEL_UP', 3],
    [2, 4, 5, 'LEVEL_UP', 3],
    [10, 4, 4, 'HOLD_CAP', 10],
    [2, 3, 4, 'HOLD', 2],
    [2, 2, 4, 'HOLD', 2],
    [2, 1, 4, 'LEVEL_DOWN', 1],
    [1, 0, 4, 'HOLD', 1],
    [5, 0, 0, 'HOLD', 5],
  ])('at level %i, %i of %i gives %s to level %i', (level, correct, total, outcome, after) => {
    expect(outcomeFor(level, { correct, total })).toEqual({ outcome, level_after: after });
  });

  it('gives points per hit plus a bonus for a level up', () => {
    expect([lessonExp(4, 'LEVEL_UP'), lessonExp(3, 'HOLD'), lessonExp(0, 'LEVEL_DOWN')]).toEqual([30, 15, 0]);
  });

  it('raises mastery after a hit and lowers it after a miss, within (0, 1)', () => {
    const mastery = { p_know: 0.5, p_learn: 0.15, p_guess: 0.2, p_slip: 0.1 };
    expect(observe(mastery, true)).toBeGreaterThan(0.5);
    expect(observe(mastery, false)).toBeLessThan(0.5);
    expect(observe({ ...mastery, p_know: 1 }, true)).toBeLessThan(1);
    expect(observe({ ...mastery, p_know: 0, p_learn: 0 }, false)).toBeGreaterThan(0);
  });
});
