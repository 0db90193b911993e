import { describe, expect, it } from 'vitest';
import { answerCounts, answersPayload, firstOpenQuestion, hintExcerpt, optionLetter, submitLabel } from './answer-rules';
import { conceptDeltas, disputeNotice, levelLine, nextStepLine, rebuiltResult, scoreOf } from './result-rules';
import { pollDelay, prepareLabel, progressLine } from './narration-rules';
import { DEFAULT_LEVEL_LABELS } from '../tracks/study-rules';

const q = (disputed = false) => ({ prompt: 'p', options: ['a', 'b', 'c', 'd', 'e'], disputed });

describe('answering', () => {
  it('letters options A to D, then by number', () => {
    expect([0, 3, 4, 5].map(optionLetter)).toEqual(['A', 'D', '5', '6']);
    expect(hintExcerpt({ prompt: 'Quanto?', options: ['1', '2', '3', '4', '5'] })).toBe('Quanto?\nOpções: A) 1 · B) 2 · C) 3 · D) 4 · 5) 5');
  });

  it('is complete when every question is answered or disputed, and sends a disputed, unanswered one as −1', () => {
    const questions = [q(), q(true), q()];
    const partial = answerCounts(questions, { 0: 1 });
    expect(partial).toEqual({ total: 3, valid: 2, answered: 1, complete: false });
    expect(submitLabel(partial, false)).toBe('Responda todas (1/2)');
    const full = answerCounts(questions, { 0: 1, 2: 4 });
    expect([full.complete, submitLabel(full, false), submitLabel(full, true)]).toEqual([true, 'Corrigir respostas', 'orvel avalia…']);
    expect(answersPayload(questions, { 0: 1, 2: 4 })).toEqual([1, -1, 4]);
    expect(answerCounts([], {}).complete).toBe(false);
  });

  it('goes to the first open question, else the last, else the first', () => {
    expect([firstOpenQuestion([q(), q(), q()], { 0: 1 }), firstOpenQuestion([q(), q()], { 0: 1, 1: 0 }), firstOpenQuestion([], {})]).toEqual([1, 1, 0]);
  });
});

describe('the result', () => {
  it('writes the level line for a move and for a hold', () => {
    expect(levelLine({ outcome: 'LEVEL_UP', level_before: 2, level_after: 3, level_label: 'Rank D' }, DEFAULT_LEVEL_LABELS)).toBe(
      'Nível 2 → 3/10: Rank D. A próxima lição será mais dura.',
    );
    expect(levelLine({ outcome: 'STRANGE', level_before: 4, level_after: 4 }, DEFAULT_LEVEL_LABELS)).toBe('Nível 4/10: Rank D+. 80% sobe o nível.');
    expect(levelLine({ outcome: 'HOLD_CAP', level_before: 10, level_after: 10 }, DEFAULT_LEVEL_LABELS)).toBe('Nível 10/10: Rank S.');
  });

  it('rebuilds a past lesson without a score as 0/0', () => {
    const result = rebuiltResult({ id: 'l', title: 't', level: 3 }, DEFAULT_LEVEL_LABELS);
    expect(result).toMatchObject({ outcome: 'HOLD', level_before: 3, level_after: 3, level_label: 'Rank D' });
    expect(scoreOf(result)).toEqual({ correct: 0, total: 0, percent: 0 });
    expect(scoreOf({ lesson: { id: 'l', title: 't', level: 1, questions: [q(), q()] } })).toEqual({ correct: 0, total: 2, percent: 0 });
    expect(scoreOf({ score: { correct: 2, total: 3 } }).percent).toBe(67);
  });

  it('lists mastery moves of at least 0.005, largest first, six at most', () => {
    const before = ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'].map((name) => ({ name, p_know: 0.5 }));
    const after = [
      { name: 'a', p_know: 0.504 },
      { name: 'b', p_know: 0.505 },
      { name: 'c', p_know: 0.3 },
      { name: 'd', p_know: 0.6 },
      { name: 'e', p_know: 0.7 },
      { name: 'f', p_know: 0.45 },
      { name: 'g', p_know: 0.52 },
      { name: 'h', p_know: 0.51 },
      { name: 'new', p_know: 0.9 },
    ];
    expect(conceptDeltas(before, after)!.map((delta) => delta.name)).toEqual(['c', 'e', 'd', 'f', 'g', 'h']);
    expect(conceptDeltas(before, [{ name: 'a', p_know: 0.504 }])).toBeNull();
  });

  it('tells how a dispute changed the score and the level', () => {
    expect(disputeNotice({ score: { correct: 3, total: 3 }, level_moved: true, level_after: 4, exp_extra: 10 })).toBe(
      'Questão anulada. Placar refeito: 3/3: nível 4/10. +10 pontos de acerto.',
    );
    expect(disputeNotice({ score: { correct: 2, total: 3 }, level_moved: false })).toBe(
      'Questão anulada e placar refeito (2/3). O nível não voltou atrás porque outra lição já correu depois desta.',
    );
    expect([nextStepLine({ outcome: 'HOLD', level_after: 2 }, 0), nextStepLine({ outcome: 'LEVEL_UP', level_after: 3 }, null), nextStepLine({}, 2)]).toEqual([
      'Amanhã às 7h: nova lição no nível 2, com outros exemplos.',
      'Amanhã às 7h: nova lição no nível 3.',
      'Já há 2 lição(ões) desta trilha gerada(s) esperando.',
    ]);
  });
});

describe('narration', () => {
  it('slows polling with failures up to 15 seconds', () => {
    expect([0, 1, 6, 7, 20].map(pollDelay)).toEqual([2000, 4000, 14_000, 15_000, 15_000]);
  });

  it('says where the preparation is', () => {
    expect(progressLine({ status: 'SYNTHESIZING', total_parts: 4 })).toBe('Preparando áudio: 0 de 4 partes. Você pode sair desta tela e voltar depois.');
    expect(prepareLabel({ checking: false, preparing: false, narration: { status: 'ERROR' } })).toBe('Tentar novamente');
    expect(prepareLabel({ checking: false, preparing: false, narration: { status: 'QUEUED' } })).toBe('Preparando aula…');
    expect(prepareLabel({ checking: false, preparing: false, narration: null })).toBe('Preparar áudio');
  });
});
