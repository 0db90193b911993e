import { bareFormulaEnd } from './bare-formula-extent';

export type TextSegment =
  | { kind: 'text'; value: string }
  | { kind: 'math'; value: string; display: boolean };

// Leftmost match wins; at one position "$$" is tried before "$".
const DELIMITED_MATH = /\$\$([\s\S]+?)\$\$|\\\[([\s\S]+?)\\\]|\\\(([\s\S]+?)\\\)|\$([^$\n]+?)\$/g;

const BARE_COMMAND_NAMES = [
  'frac', 'dfrac', 'tfrac', 'sqrt', 'log', 'ln', 'lim', 'sum', 'int', 'cdot', 'times', 'div',
  'pm', 'mp', 'leq', 'geq', 'neq', 'approx', 'equiv', 'infty', 'alpha', 'beta', 'gamma',
  'theta', 'lambda', 'mu', 'sigma', 'pi', 'Delta', 'Omega', 'left', 'right', 'text', 'mathrm',
  'mathbb', 'exp', 'sin', 'cos', 'tan', 'to', 'rightarrow', 'partial', 'nabla',
];
const BARE_COMMAND = new RegExp(`\\\\(?:${BARE_COMMAND_NAMES.join('|')})(?![A-Za-z])`, 'g');

// Bounds the work a single pathological paragraph can cause.
const MAX_BARE_COMMANDS_PER_SEGMENT = 30;

function splitDelimited(text: string): TextSegment[] {
  const segments: TextSegment[] = [];
  let rest = 0;
  DELIMITED_MATH.lastIndex = 0;
  for (let m = DELIMITED_MATH.exec(text); m; m = DELIMITED_MATH.exec(text)) {
    if (m.index > rest) segments.push({ kind: 'text', value: text.slice(rest, m.index) });
    const [, displayDollar, displayBracket, inlineParen, inlineDollar] = m;
    const tex = displayDollar ?? displayBracket ?? inlineParen ?? inlineDollar ?? '';
    segments.push({ kind: 'math', value: tex.trim(), display: displayDollar !== undefined || displayBracket !== undefined });
    rest = m.index + m[0].length;
  }
  if (rest < text.length) segments.push({ kind: 'text', value: text.slice(rest) });
  return segments;
}

function splitBare(text: string, into: TextSegment[]): void {
  let rest = 0;
  BARE_COMMAND.lastIndex = 0;
  for (let found = 0; found < MAX_BARE_COMMANDS_PER_SEGMENT; found++) {
    const m = BARE_COMMAND.exec(text);
    if (!m) break;
    const end = bareFormulaEnd(text, m.index);
    if (m.index > rest) into.push({ kind: 'text', value: text.slice(rest, m.index) });
    into.push({ kind: 'math', value: text.slice(m.index, end).trim(), display: false });
    rest = end;
    BARE_COMMAND.lastIndex = end;
  }
  if (rest < text.length) into.push({ kind: 'text', value: text.slice(rest) });
}

function segment(text: string): TextSegment[] {
  const result: TextSegment[] = [];
  for (const piece of splitDelimited(text)) {
    if (piece.kind === 'math') result.push(piece);
    else splitBare(piece.value, result);
  }
  return result;
}

const MEMO_LIMIT = 2000;
const memo = new Map<string, readonly TextSegment[]>();

/** Splits study text into prose and TeX; results are shared per input text, never mutate them. */
export function segmentMath(text: string): readonly TextSegment[] {
  let segments = memo.get(text);
  if (!segments) {
    if (memo.size >= MEMO_LIMIT) memo.clear();
    segments = segment(text);
    memo.set(text, segments);
  }
  return segments;
}
