import { markAt, markTables, splitPieces, type FoundPiece } from '../../foundation/text/inline-marks';
import { nextOfAny } from '../../foundation/text/next-index';

export type InlinePiece =
  | { kind: 'text'; text: string }
  | { kind: 'link'; text: string; href: string }
  | { kind: 'bold'; text: string }
  | { kind: 'italic'; text: string }
  | { kind: 'code'; text: string };

/**
 * Web addresses, in-app paths and fragments only. A path opening with "/\" is
 * refused as well: browsers read it as "//", an address on another host.
 */
export function isSafeLinkTarget(target: string): boolean {
  if (/^https?:\/\//i.test(target)) return true;
  if (target.startsWith('/')) return !/^\/[/\\]/.test(target);
  return target.startsWith('#');
}

/**
 * End (after the ")") of a link target starting at `from`: characters other than spaces and
 * parentheses, or one level of "(…)" as in wiki addresses; -1 when there is none.
 */
function targetEnd(text: string, from: number): number {
  let i = from;
  for (;;) {
    const c = text[i];
    if (c === undefined || /\s/.test(c)) return -1;
    if (c === ')') return i > from ? i + 1 : -1;
    if (c === '(') {
      let j = i + 1;
      while (j < text.length && text[j] !== '(' && text[j] !== ')' && !/\s/.test(text[j])) j++;
      if (text[j] !== ')') return -1;
      i = j + 1;
    } else i++;
  }
}

/**
 * Splits text into plain runs, links, bold, italics and code. At each place the constructs are
 * tried in the order [label](target), **bold**, *italic*, `code`, and the leftmost one wins.
 * Every closing mark is looked up in a table and each link target is read once, so any text,
 * however many unclosed openings it holds, takes time in proportion to its length.
 */
export function parseInlineMarkdown(text: string): InlinePiece[] {
  const marks = markTables(text);
  const labelEnd = nextOfAny(text, ']\n');
  const targets = new Map<number, number>();
  const readTarget = (from: number) => {
    let end = targets.get(from);
    if (end === undefined) targets.set(from, (end = targetEnd(text, from)));
    return end;
  };
  const pieceAt = (i: number): FoundPiece<InlinePiece> | null => {
    if (text[i] === '[') {
      const close = labelEnd[i + 1];
      if (close <= i + 1 || text[close] !== ']' || text[close + 1] !== '(') return null;
      const end = readTarget(close + 2);
      if (end === -1) return null;
      const label = text.slice(i + 1, close);
      const target = text.slice(close + 2, end - 1);
      return { piece: isSafeLinkTarget(target) ? { kind: 'link', text: label, href: target } : { kind: 'text', text: label }, end };
    }
    const mark = markAt(text, i, marks);
    if (!mark) return null;
    return { piece: { kind: mark.mark === 'double' ? 'bold' : mark.mark === 'single' ? 'italic' : 'code', text: mark.inner }, end: mark.end };
  };
  return mergeText(splitPieces(text, pieceAt, (plain): InlinePiece => ({ kind: 'text', text: plain })));
}

// A refused link leaves its label as text beside other text; keep such runs whole.
function mergeText(pieces: InlinePiece[]): InlinePiece[] {
  const merged: InlinePiece[] = [];
  for (const piece of pieces) {
    const last = merged.at(-1);
    if (piece.kind === 'text' && last?.kind === 'text') last.text += piece.text;
    else merged.push(piece);
  }
  return merged;
}
