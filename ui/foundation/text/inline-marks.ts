import { nextOfAny, nextOfPair } from './next-index';

export interface InlineMark {
  readonly mark: 'double' | 'single' | 'code';
  /** The text between the marks. */
  readonly inner: string;
  /** Index just after the closing mark. */
  readonly end: number;
}

/** The closing marks of one text, looked up from any position. */
export type MarkTables = ReturnType<typeof markTables>;

export function markTables(text: string) {
  return {
    starOrLine: nextOfAny(text, '*\n'),
    tickOrLine: nextOfAny(text, '`\n'),
    line: nextOfAny(text, '\n'),
    doubleStar: nextOfPair(text, '**'),
  };
}

/**
 * The **double**, *single* or `code` run that starts at `i` (tried in that order), each on one
 * line and not empty, or null. The lookups make this constant time, so a parser calling it at
 * every position stays linear however many marks are left unclosed.
 */
export function markAt(text: string, i: number, tables: MarkTables): InlineMark | null {
  if (text[i] === '*') {
    if (text[i + 1] === '*' && i + 3 <= text.length) {
      const close = tables.doubleStar[i + 3];
      if (close < text.length && close < tables.line[i + 2]) return { mark: 'double', inner: text.slice(i + 2, close), end: close + 2 };
    }
    const close = tables.starOrLine[i + 1];
    if (close > i + 1 && text[close] === '*') return { mark: 'single', inner: text.slice(i + 1, close), end: close + 1 };
  } else if (text[i] === '`') {
    const close = tables.tickOrLine[i + 1];
    if (close > i + 1 && text[close] === '`') return { mark: 'code', inner: text.slice(i + 1, close), end: close + 1 };
  }
  return null;
}

/** A construct found at a position: what it is and the index just after it. */
export type FoundPiece<P> = { piece: P; end: number };

/**
 * Walks the text once, asking `pieceAt` at each position whether a construct starts there; the
 * plain runs between constructs become `plain` pieces. Linear as long as `pieceAt` is constant time.
 */
export function splitPieces<P>(text: string, pieceAt: (i: number) => FoundPiece<P> | null, plain: (text: string) => P): P[] {
  const pieces: P[] = [];
  let rest = 0;
  let i = 0;
  while (i < text.length) {
    const found = pieceAt(i);
    if (!found) {
      i++;
      continue;
    }
    if (i > rest) pieces.push(plain(text.slice(rest, i)));
    pieces.push(found.piece);
    rest = i = found.end;
  }
  if (rest < text.length) pieces.push(plain(text.slice(rest)));
  return pieces;
}
