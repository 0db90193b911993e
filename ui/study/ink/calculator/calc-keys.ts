import { evaluate, formatResult, type AngleUnit } from './calc-expression';

export interface CalcState {
  expression: string;
  /** The last finite result, read as "Ans". */
  last: number | null;
  /** True right after "=" produced a result. */
  fresh: boolean;
  error: string;
}

export const INITIAL_CALC: CalcState = { expression: '', last: null, fresh: false, error: '' };
export const UNDEFINED_TEXT = 'Expressão inválida ou resultado indefinido';

type KeypadKey = { key: string; wide?: boolean };
const keyRow = (...keys: string[]): KeypadKey[] => keys.map((key) => ({ key }));

/** Six columns; "0" and "=" take two. */
export const KEYPAD: KeypadKey[][] = [
  keyRow('sin', 'cos', 'tan', '(', ')', '⌫'),
  keyRow('asin', 'acos', 'atan', 'ln', 'log', 'C'),
  keyRow('x²', 'xʸ', '√', '1/x', '|x|', 'x!'),
  keyRow('7', '8', '9', '÷', 'π', 'e'),
  keyRow('4', '5', '6', '×', '%', 'Ans'),
  keyRow('1', '2', '3', '-', 'exp', '±'),
  [{ key: '0', wide: true }, { key: '.' }, { key: '+' }, { key: '=', wide: true }],
];

const FUNCTION_KEYS = new Set(['sin', 'cos', 'tan', 'asin', 'acos', 'atan', 'ln', 'log', 'exp']);
const APPENDED_OPERATORS: Record<string, string> = { '+': '+', '-': '-', '×': '×', '÷': '÷', xʸ: '^', '%': '%' };

export function evaluateState(state: CalcState, unit: AngleUnit): CalcState {
  const result = evaluate(state.expression, unit, state.last);
  if (result.ok && Number.isFinite(result.value)) {
    return { expression: formatResult(result.value), last: result.value, fresh: true, error: '' };
  }
  return { ...state, fresh: false, error: UNDEFINED_TEXT };
}

/** What one key does to the calculator. */
export function pressKey(state: CalcState, key: string, unit: AngleUnit): CalcState {
  if (key === '=') return evaluateState(state, unit);
  if (key === 'C') return INITIAL_CALC;
  const base = state.fresh ? 'Ans' : state.expression;
  const next = (expression: string): CalcState => ({ ...state, expression, fresh: false, error: '' });
  if (key === '⌫') {
    const text = state.fresh && state.last !== null ? formatResult(state.last) : state.expression;
    return next(text.slice(0, -1));
  }
  if (FUNCTION_KEYS.has(key)) return next(state.fresh ? `${key}(Ans)` : `${state.expression}${key}(`);
  switch (key) {
    case 'x²':
      return next(`(${base})^2`);
    case '√':
      return next(base ? `sqrt(${base})` : 'sqrt(');
    case '1/x':
      return next(`1÷(${base})`);
    case '|x|':
      return next(base ? `abs(${base})` : 'abs(');
    case 'x!':
      return next(`(${base})!`);
    case '±':
      return next(base ? `-(${base})` : '-');
    default:
      if (Object.hasOwn(APPENDED_OPERATORS, key)) return next(`${base}${APPENDED_OPERATORS[key]}`);
      return next(state.fresh ? key : `${state.expression}${key}`);
  }
}

export function calcFooter(state: CalcState, unit: AngleUnit): string {
  const angles = unit === 'deg' ? 'Ângulos em graus' : 'Ângulos em radianos';
  return `${angles} · log base 10 · ln natural${state.last !== null ? ` · Ans = ${formatResult(state.last)}` : ''}`;
}
