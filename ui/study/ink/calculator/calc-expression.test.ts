import { evaluate, formatResult, type AngleUnit } from './calc-expression';

const shown = (expression: string, unit: AngleUnit = 'deg', ans: number | null = null) => {
  const result = evaluate(expression, unit, ans);
  if (!result.ok) return `erro: ${result.error}`;
  return Number.isFinite(result.value) ? formatResult(result.value) : 'indefinido';
};

describe('calculator expressions', () => {
  it.each([
    ['2(3+4)', '14'],
    ['2π', '6.28318530718'],
    ['2pi', '6.28318530718'],
    ['50%', '0.5'],
    ['3!', '6'],
    ['1/0', 'indefinido'],
    ['√-4', 'indefinido'],
    ['2.5!', 'indefinido'],
    ['171!', 'indefinido'],
    ['0!', '1'],
    ['2^3^2', '512'],
    ['-2^2', '-4'],
    ['2^-1', '0.5'],
    ['--3', '3'],
    ['+5', '5'],
    ['2*3/4', '1.5'],
    ['10-4-3', '3'],
    ['1,5 × 2', '3'],
    ['7 − 2', '5'],
    ['1e3 + 2E-1', '1000.2'],
    ['2e', '5.43656365692'],
    ['(1+2)(3+4)', '21'],
    ['3!2', '12'],
    ['√9√4', '6'],
    ['2sqrt(9)', '6'],
    ['-√4', '-2'],
    ['ln(e)', '1'],
    ['log 1000', '3'],
    ['abs(-3)', '3'],
    ['exp(0)', '1'],
    ['0.1+0.2', '0.3'],
    ['.5 + .5', '1'],
  ])('%s = %s', (expression, expected) => {
    expect(shown(expression)).toBe(expected);
  });

  it.each<[string, AngleUnit, string]>([
    ['sin 90', 'deg', '1'],
    ['sin(30)', 'deg', '0.5'],
    ['cos(60)', 'deg', '0.5'],
    ['tan 90', 'deg', 'indefinido'],
    ['tan 45', 'deg', '1'],
    ['asin(1)', 'deg', '90'],
    ['atan(1)', 'rad', '0.785398163397'],
    ['sin(π/2)', 'rad', '1'],
    ['cos(π)', 'rad', '-1'],
    ['tan(π/2)', 'rad', 'indefinido'],
    ['sin 30 + 1', 'deg', '1.5'],
  ])('%s in %s = %s', (expression, unit, expected) => {
    expect(shown(expression, unit)).toBe(expected);
  });

  it.each([
    ['(1+2', 'parêntese sem par'],
    ['1+2)', 'parêntese sem par'],
    ['2x', 'desconhecido: x'],
    ['ans + 1', 'desconhecido: ans'],
    ['2 # 3', 'caractere inválido: #'],
    ['   ', 'expressão inválida'],
    ['sin()', 'função sem argumento'],
    ['sin', 'função sem argumento'],
    ['2+', 'expressão incompleta'],
    ['×3', 'expressão incompleta'],
    ['()', 'expressão inválida'],
  ])('%s fails with "%s"', (expression, error) => {
    expect(shown(expression)).toBe(`erro: ${error}`);
  });

  it('reads the last result as Ans', () => {
    expect(shown('Ans × 2', 'deg', 21)).toBe('42');
    expect(shown('2ans', 'deg', 1.5)).toBe('3');
  });
});
