/** The scientific calculator's language: tokens, implicit products, precedence and evaluation. */

export type AngleUnit = 'deg' | 'rad';
export type CalcResult = { ok: true; value: number } | { ok: false; error: string };

type Token =
  | { type: 'number'; value: number }
  | { type: 'name'; name: string }
  | { type: 'op'; op: string };

const FUNCTIONS = new Set(['sin', 'cos', 'tan', 'asin', 'acos', 'atan', 'sqrt', 'exp', 'ln', 'log', 'abs']);
const OPERATORS = new Set(['+', '-', '×', '÷', '^', '√', '%', '!', '(', ')']);
const NUMBER = /^(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?/;
const NAME = /^[A-Za-zπ]+/;

class CalcError extends Error {}
const fail = (message: string): never => {
  throw new CalcError(message);
};

function tokenise(source: string): Token[] {
  const text = source.trim().replace(/,/g, '.').replace(/−/g, '-');
  const tokens: Token[] = [];
  let at = 0;
  while (at < text.length) {
    const rest = text.slice(at);
    const char = rest[0];
    if (/\s/.test(char)) {
      at += 1;
      continue;
    }
    const number = NUMBER.exec(rest);
    if (number) {
      tokens.push({ type: 'number', value: Number(number[0]) });
      at += number[0].length;
      continue;
    }
    const name = NAME.exec(rest);
    if (name) {
      tokens.push({ type: 'name', name: name[0].toLowerCase() });
      at += name[0].length;
      continue;
    }
    const op = char === '*' ? '×' : char === '/' ? '÷' : char;
    if (!OPERATORS.has(op)) fail(`caractere inválido: ${char}`);
    tokens.push({ type: 'op', op });
    at += 1;
  }
  if (tokens.length === 0) fail('expressão inválida');
  return tokens;
}

const isFunction = (token: Token | undefined) => token?.type === 'name' && FUNCTIONS.has(token.name);
const endsValue = (token: Token | undefined) =>
  token !== undefined &&
  (token.type === 'number' || (token.type === 'name' && !FUNCTIONS.has(token.name)) || (token.type === 'op' && [')', '%', '!'].includes(token.op)));
const startsValue = (token: Token) => token.type === 'number' || token.type === 'name' || (token.type === 'op' && (token.op === '(' || token.op === '√'));

/** Inserts the products the user left implicit and marks the unary signs ("neg"; a unary "+" is dropped). */
function withImplicitOperators(tokens: Token[]): Token[] {
  const out: Token[] = [];
  for (const token of tokens) {
    const previous = out[out.length - 1];
    if (endsValue(previous) && startsValue(token)) out.push({ type: 'op', op: '×' });
    if (token.type === 'op' && (token.op === '-' || token.op === '+') && !endsValue(out[out.length - 1])) {
      if (token.op === '-') out.push({ type: 'op', op: 'neg' });
      continue;
    }
    out.push(token);
  }
  return out;
}

const PRECEDENCE: Record<string, number> = { '+': 1, '-': 1, '×': 2, '÷': 2, neg: 3, '^': 4, '√': 5, '%': 6, '!': 6 };
const RIGHT_ASSOCIATIVE = new Set(['^', 'neg', '√']);
const PREFIX = new Set(['neg', '√']);
const FUNCTION_PRECEDENCE = 5;

const precedenceOf = (token: Token) => (token.type === 'name' ? FUNCTION_PRECEDENCE : PRECEDENCE[(token as { op: string }).op]);

/** Shunting-yard: the tokens in postfix order. */
function toPostfix(tokens: Token[]): Token[] {
  const output: Token[] = [];
  const stack: Token[] = [];
  const top = () => stack[stack.length - 1];
  for (const token of tokens) {
    if (token.type === 'number' || (token.type === 'name' && !isFunction(token))) {
      output.push(token);
    } else if (isFunction(token) || (token.type === 'op' && PREFIX.has(token.op))) {
      stack.push(token);
    } else if (token.type === 'op' && token.op === '(') {
      stack.push(token);
    } else if (token.type === 'op' && token.op === ')') {
      while (stack.length > 0 && !(top().type === 'op' && (top() as { op: string }).op === '(')) output.push(stack.pop()!);
      if (stack.length === 0) fail('parêntese sem par');
      stack.pop();
      if (isFunction(top())) output.push(stack.pop()!);
    } else {
      const mine = precedenceOf(token);
      const leftAssociative = !RIGHT_ASSOCIATIVE.has((token as { op: string }).op);
      while (stack.length > 0 && !(top().type === 'op' && (top() as { op: string }).op === '(')) {
        const theirs = precedenceOf(top());
        if (theirs > mine || (theirs === mine && leftAssociative)) output.push(stack.pop()!);
        else break;
      }
      stack.push(token);
    }
  }
  while (stack.length > 0) {
    const token = stack.pop()!;
    if (token.type === 'op' && token.op === '(') fail('parêntese sem par');
    output.push(token);
  }
  return output;
}

function factorial(n: number): number {
  if (!Number.isInteger(n) || n < 0 || n > 170) return Number.NaN;
  let result = 1;
  for (let i = 2; i <= n; i += 1) result *= i;
  return result;
}

function applyFunction(name: string, x: number, unit: AngleUnit): number {
  const toRadians = (v: number) => (unit === 'deg' ? (v * Math.PI) / 180 : v);
  const fromRadians = (v: number) => (unit === 'deg' ? (v * 180) / Math.PI : v);
  switch (name) {
    case 'sin':
      return Math.sin(toRadians(x));
    case 'cos':
      return Math.cos(toRadians(x));
    case 'tan': {
      const angle = toRadians(x);
      return Math.abs(Math.cos(angle)) < 1e-15 ? Number.NaN : Math.tan(angle);
    }
    case 'asin':
      return fromRadians(Math.asin(x));
    case 'acos':
      return fromRadians(Math.acos(x));
    case 'atan':
      return fromRadians(Math.atan(x));
    case 'sqrt':
      return x < 0 ? Number.NaN : Math.sqrt(x);
    case 'exp':
      return Math.exp(x);
    case 'ln':
      return Math.log(x);
    case 'log':
      return Math.log10(x);
    default:
      return Math.abs(x);
  }
}

function constant(name: string, ans: number | null): number {
  if (name === 'π' || name === 'pi') return Math.PI;
  if (name === 'e') return Math.E;
  if (name === 'ans' && ans !== null) return ans;
  return fail(`desconhecido: ${name}`);
}

function run(postfix: Token[], unit: AngleUnit, ans: number | null): number {
  const stack: number[] = [];
  const take = (count: number, message: string) => {
    if (stack.length < count) fail(message);
    return stack.splice(stack.length - count, count);
  };
  for (const token of postfix) {
    if (token.type === 'number') stack.push(token.value);
    else if (token.type === 'name' && !FUNCTIONS.has(token.name)) stack.push(constant(token.name, ans));
    else if (token.type === 'name') stack.push(applyFunction(token.name, take(1, 'função sem argumento')[0], unit));
    else if (token.op === 'neg') stack.push(-take(1, 'expressão incompleta')[0]);
    else if (token.op === '√') {
      const [x] = take(1, 'expressão incompleta');
      stack.push(x < 0 ? Number.NaN : Math.sqrt(x));
    } else if (token.op === '%') stack.push(take(1, 'expressão incompleta')[0] / 100);
    else if (token.op === '!') stack.push(factorial(take(1, 'expressão incompleta')[0]));
    else {
      const [a, b] = take(2, 'expressão incompleta');
      if (token.op === '+') stack.push(a + b);
      else if (token.op === '-') stack.push(a - b);
      else if (token.op === '×') stack.push(a * b);
      else if (token.op === '÷') stack.push(b === 0 ? Number.NaN : a / b);
      else stack.push(a ** b);
    }
  }
  if (stack.length !== 1) fail('expressão inválida');
  return stack[0];
}

/** Evaluates an expression; an undefined result (division by zero, √ of a negative…) is a value that is not finite. */
export function evaluate(expression: string, unit: AngleUnit, ans: number | null = null): CalcResult {
  try {
    return { ok: true, value: run(toPostfix(withImplicitOperators(tokenise(expression))), unit, ans) };
  } catch (error) {
    if (error instanceof CalcError) return { ok: false, error: error.message };
    throw error;
  }
}

/** Twelve significant digits, then the shortest decimal text. */
export function formatResult(value: number): string {
  return String(Number(value.toPrecision(12)));
}
