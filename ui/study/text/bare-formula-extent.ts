const SIMPLE_FORMULA_CHARS = new Set([
  '+', '-', '*', '/', '^', '_', '(', ')', '[', ']', '=', '<', '>', '|', '!', "'", '`', ' ',
]);
const GIVEN_BACK = new Set([' ', '\t', '\n', '\r', '+', '-', '*', '/', '=', '<', '>', ',']);

const isDigit = (c: string | undefined) => c !== undefined && c >= '0' && c <= '9';
const isAsciiLetter = (c: string | undefined) => c !== undefined && /[A-Za-z]/.test(c);
// Accented letters count too, so "então" reads as a word and ends a formula.
const isLetter = (c: string | undefined) => c !== undefined && /\p{L}/u.test(c);

/**
 * End index (exclusive) of a TeX formula written without delimiters that starts
 * at the backslash `start`: it runs while the characters look like mathematics
 * and stops at the first word of prose.
 */
export function bareFormulaEnd(text: string, start: number): number {
  let depth = 0;
  let i = start;
  while (i < text.length) {
    const c = text[i];
    if (c === '{') depth++;
    else if (c === '}') depth--;
    else if (c === '\\') {
      i++;
      while (isAsciiLetter(text[i])) i++;
      continue;
    } else if (depth > 0) {
      // inside braces anything goes: \text{de lado} keeps its words
    } else if ((c === ',' || c === '.') && isDigit(text[i - 1]) && isDigit(text[i + 1])) {
      // decimal separators such as 3,14
    } else if (isDigit(c) || SIMPLE_FORMULA_CHARS.has(c)) {
      // operators, digits and spacing
    } else if (isLetter(c)) {
      if (isLetter(text[i + 1])) break;
    } else break;
    i++;
  }
  while (i > start && GIVEN_BACK.has(text[i - 1])) i--;
  return i;
}
