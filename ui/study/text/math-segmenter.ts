import { nextOfAny, nextOfPair } from '../../foundation/text/next-index';
import { bareFormulaEnd } from './bare-formula-extent';

export type TextSegment =
  | { kind: 'text'; value: string }
  | { kind: 'math'; value: string; display: boolean };

/** The delimited forms, tried in this order at each place: $$…$$, \[…\], \(…\), $…$ (one line). */
const DELIMITERS = [
  { open: '$$', close: '$$', display: true },
  { open: '\\[', close: '\\]', display: true },
  { open: '\\(', close: '\\)', display: false },
] as const;

const BARE_COMMAND_NAMES = [
  'frac', 'dfrac', 'tfrac', 'sqrt', 'log', 'ln', 'lim', 'sum', 'int', 'cdot', 'times', 'div',
  'pm', 'mp', 'leq', 'geq', 'neq', 'approx', 'equiv', 'infty', 'alpha', 'beta', 'gamma',
  'theta', 'lambda', 'mu', 'sigma', 'pi', 'Delta', 'Omega', 'left', 'right', 'text', 'mathrm',
  'mathbb', 'exp', 'sin', 'cos', 'tan', 'to', 'rightarrow', 'partial', 'nabla',
];
const BARE_COMMAND = new RegExp(`\\\\(?:${BARE_COMMAND_NAMES.join('|')})(?![A-Za-z])`, 'g');

// Bounds the work a single pathological paragraph can cause.
const MAX_BARE_COMMANDS_PER_SEGMENT = 30;

/**
 * Splits off the delimited math; the leftmost opening with a closing wins. Closings are looked up
 * in tables, so text full of unclosed openings still takes time in proportion to its length.
 */
function splitDelimited(text: string): TextSegment[] {
  if (!text.includes('$') && !text.includes('\\')) return [{ kind: 'text', value: text }];
  const closings = DELIMITERS.map((form) => nextOfPair(text, form.close));
  const dollarOrLine = nextOfAny(text, '$\n');
  const segments: TextSegment[] = [];
  let rest = 0;
  let i = 0;
  while (i < text.length) {
    let found: { tex: string; display: boolean; end: number } | null = null;
    DELIMITERS.forEach((form, index) => {
      if (found || !text.startsWith(form.open, i)) return;
      // At least one character inside: the closing starts one past the opening or later.
      const from = i + form.open.length + 1;
      const close = from <= text.length ? closings[index][from] : text.length;
      if (close < text.length) found = { tex: text.slice(i + form.open.length, close), display: form.display, end: close + form.close.length };
    });
    if (!found && text[i] === '$') {
      const close = dollarOrLine[i + 1];
      if (close > i + 1 && text[close] === '$') found = { tex: text.slice(i + 1, close), display: false, end: close + 1 };
    }
    if (!found) {
      i++;
      continue;
    }
    const { tex, display, end } = found;
    if (i > rest) segments.push({ kind: 'text', value: text.slice(rest, i) });
    segments.push({ kind: 'math', value: tex.trim(), display });
    rest = i = end;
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
