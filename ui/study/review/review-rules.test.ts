import { describe, expect, it } from 'vitest';
import { type ReviewAnswer, type ReviewItem, capFooter, countAnswer, EMPTY_TALLY, finishedLine, intervalText, kindName, remainingAfter } from './review-rules';

describe('review rules', () => {
  it.each([
    [0, 'amanhã'],
    [1, 'amanhã'],
    [2, 'em 2 dias'],
    [29, 'em 29 dias'],
    [30, 'em 1 mês'],
    [44, 'em 1 mês'],
    [45, 'em 2 meses'],
    [400, 'em 13 meses'],
  ])('%i days come back %s', (days, text) => {
    expect(intervalText(days)).toBe(text);
  });

  it('counts a flashcard graded 3 or more, or a quiz answered right, as remembered', () => {
    const card = { id: 1, kind: 'flashcard_fact' };
    const quiz = { id: 2, kind: 'quiz' };
    const cases: [ReviewItem, ReviewAnswer, number][] = [
      [card, { nota: 3 }, 1],
      [card, { nota: 4 }, 1],
      [card, { nota: 2 }, 0],
      [quiz, { correct: true, nota: 3 }, 1],
      [quiz, { correct: false, nota: 1 }, 0],
      // a quiz's grade alone says nothing: the service's verdict does
      [{ id: 3, kind: 'mapa' }, { nota: 3 }, 0],
    ];
    for (const [item, answer, remembered] of cases) {
      expect(countAnswer(EMPTY_TALLY, item, { exp_awarded: 1, ...answer })).toEqual({ reviewed: 1, remembered, points: 1 });
    }
  });

  it('shows an unknown kind as an exercise', () => {
    expect([kindName({ id: 1, kind: 'mapa' }), kindName({ id: 1, kind: 'flashcard_relation' })]).toEqual(['exercício', 'relação']);
  });

  it('never lets the points left today go below zero, and keeps them unknown when unknown', () => {
    expect([remainingAfter(3, 1), remainingAfter(1, 5), remainingAfter(undefined, 1), remainingAfter(4, 0)]).toEqual([2, 0, undefined, 4]);
    expect(capFooter(0)).toBe('+1 pontos por item · teto diário de pontos de revisão atingido: a memória segue sendo agendada');
    expect(capFooter(7)).toBe('+1 pontos por item · restam 7 de pontos de revisão hoje');
  });

  it('sums the session up', () => {
    expect(finishedLine({ reviewed: 3, remembered: 2, points: 3 })).toBe('3 item(ns) revisado(s) · 67% recuperado(s) · +3 pontos');
    expect(finishedLine(EMPTY_TALLY)).toBe('0 item(ns) revisado(s) · 0% recuperado(s)');
  });
});
