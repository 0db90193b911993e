import { FIELD_LIMITS, formatCount, type FieldLimitName } from './field-limits';
import { firstProblem, limitState } from './limit-state';

describe('limitState', () => {
  it.each<[string, FieldLimitName, string, { counter: string | null; problem: string | null; shown: string | null }]>([
    ['far from the limit', 'trackTitle', 'Logaritmos', { counter: null, problem: null, shown: null }],
    ['in the last tenth', 'marginNote', 'a'.repeat(3_600), { counter: '3.600 / 4.000', problem: null, shown: null }],
    ['exactly at the limit', 'trackTitle', 'a'.repeat(200), { counter: '200 / 200', problem: null, shown: null }],
    [
      'past the limit (a value set from outside the box)',
      'cardDescription',
      'a'.repeat(100_000),
      { counter: '100.000 / 16.384', problem: 'A descrição pode ter no máximo 16.384 caracteres.', shown: 'A descrição pode ter no máximo 16.384 caracteres.' },
    ],
    ['an untouched empty required field', 'cardTitle', '   ', { counter: null, problem: 'O título do card não pode ficar vazio.', shown: null }],
    ['a correction too short', 'memoryCorrection', ' ok ', { counter: null, problem: 'A correção precisa de ao menos 3 caracteres.', shown: 'A correção precisa de ao menos 3 caracteres.' }],
    ['an empty optional field', 'noteContent', '', { counter: null, problem: null, shown: null }],
  ])('%s', (_case, name, value, expected) => {
    expect(limitState(name, value)).toEqual({ maxLength: FIELD_LIMITS[name].max, ...expected });
  });

  it('gives the first reason among a form’s fields', () => {
    expect(firstProblem([['noteTitle', 'Ok'], ['noteContent', 'a'.repeat(100_001)]])).toBe('O conteúdo da nota pode ter no máximo 100.000 caracteres.');
    expect(firstProblem([['noteTitle', 'Ok'], ['noteContent', 'texto']])).toBeNull();
  });

  it.each([[0, '0'], [999, '999'], [1_000, '1.000'], [16_384, '16.384'], [1_000_000, '1.000.000']])('writes %i as %s', (value, text) => {
    expect(formatCount(value)).toBe(text);
  });
});
