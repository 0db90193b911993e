export type InlinePiece =
  | { kind: 'text'; text: string }
  | { kind: 'link'; text: string; href: string }
  | { kind: 'bold'; text: string }
  | { kind: 'italic'; text: string }
  | { kind: 'code'; text: string };

// One alternation so the leftmost construct wins: [label](target), **bold**, *italic*, `code`.
// A target may hold one level of parentheses, as in wiki addresses.
const INLINE_MARKDOWN = /\[([^\]\n]+)\]\(((?:[^\s()]|\([^\s()]*\))+)\)|\*\*([^\n]+?)\*\*|\*([^*\n]+)\*|`([^`\n]+)`/g;

/**
 * Web addresses, in-app paths and fragments only. A path opening with "/\" is
 * refused as well: browsers read it as "//", an address on another host.
 */
export function isSafeLinkTarget(target: string): boolean {
  if (/^https?:\/\//i.test(target)) return true;
  if (target.startsWith('/')) return !/^\/[/\\]/.test(target);
  return target.startsWith('#');
}

/** Splits text into plain runs, links, bold, italics and code. */
export function parseInlineMarkdown(text: string): InlinePiece[] {
  const pieces: InlinePiece[] = [];
  let rest = 0;
  INLINE_MARKDOWN.lastIndex = 0;
  for (let m = INLINE_MARKDOWN.exec(text); m; m = INLINE_MARKDOWN.exec(text)) {
    if (m.index > rest) pieces.push({ kind: 'text', text: text.slice(rest, m.index) });
    const [, label, target, bold, italic, code] = m;
    if (label !== undefined && target !== undefined) {
      pieces.push(isSafeLinkTarget(target) ? { kind: 'link', text: label, href: target } : { kind: 'text', text: label });
    } else if (bold !== undefined) pieces.push({ kind: 'bold', text: bold });
    else if (italic !== undefined) pieces.push({ kind: 'italic', text: italic });
    else pieces.push({ kind: 'code', text: code ?? '' });
    rest = m.index + m[0].length;
  }
  if (rest < text.length) pieces.push({ kind: 'text', text: text.slice(rest) });
  return mergeText(pieces);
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
