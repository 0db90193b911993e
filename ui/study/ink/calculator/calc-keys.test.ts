import { calcFooter, INITIAL_CALC, pressKey, UNDEFINED_TEXT, type CalcState } from './calc-keys';

const press = (keys: string[], start: CalcState = INITIAL_CALC, unit: 'deg' | 'rad' = 'deg') => keys.reduce((state, key) => pressKey(state, key, unit), start);

describe('calculator keys', () => {
  it.each([
    ['digits and an operator', ['1', '2', '+', '3', '='], '15'],
    ['a function opens its parenthesis', ['sin', '9', '0', ')', '='], '1'],
    ['x² wraps the expression', ['3', 'x²'], '(3)^2'],
    ['√ of nothing opens sqrt', ['√'], 'sqrt('],
    ['√ wraps the expression', ['1', '6', '√', '='], '4'],
    ['1/x', ['4', '1/x', '='], '0.25'],
    ['|x| of nothing opens abs', ['|x|'], 'abs('],
    ['x!', ['4', 'x!', '='], '24'],
    ['± of nothing is a minus', ['±'], '-'],
    ['± negates the expression', ['5', '±'], '-(5)'],
    ['xʸ appends ^', ['2', 'xʸ', '1', '0', '='], '1024'],
    ['⌫ removes the last character', ['1', '2', '3', '⌫'], '12'],
    ['π and e keys', ['2', 'π'], '2π'],
  ])('%s', (_name, keys, expression) => {
    expect(press(keys).expression).toBe(expression);
  });

  it.each([
    ['an operator continues from Ans', ['+', '1'], 'Ans+1'],
    ['a function takes Ans', ['cos'], 'cos(Ans)'],
    ['x² squares Ans', ['x²'], '(Ans)^2'],
    ['a digit starts afresh', ['7'], '7'],
    ['⌫ edits the result text', ['⌫'], '1'],
  ])('right after a result: %s', (_name, keys, expression) => {
    const afterResult = press(['6', '+', '6', '=']);
    expect(afterResult).toMatchObject({ expression: '12', last: 12, fresh: true });
    expect(press(keys, afterResult).expression).toBe(expression);
  });

  it('uses Ans in the next evaluation and clears everything on C', () => {
    const state = press(['6', '+', '6', '=', '÷', '4', '=']);
    expect(state).toMatchObject({ expression: '3', last: 3 });
    expect(calcFooter(state, 'rad')).toBe('Ângulos em radianos · log base 10 · ln natural · Ans = 3');
    expect(press(['C'], state)).toEqual(INITIAL_CALC);
    expect(calcFooter(INITIAL_CALC, 'deg')).toBe('Ângulos em graus · log base 10 · ln natural');
  });

  it.each([
    ['division by zero', ['1', '÷', '0', '=']],
    ['an unmatched parenthesis', ['(', '1', '=']],
  ])('shows the undefined text for %s and keeps the expression and Ans', (_name, keys) => {
    const start = press(['2', '=']);
    const state = press(['C', ...keys].slice(1), start);
    expect(state.error).toBe(UNDEFINED_TEXT);
    expect(state.last).toBe(2);
    expect(press(['1'], state).error).toBe('');
  });
});
