import { markAt, markTables, splitPieces, type FoundPiece } from '../../foundation/text/inline-marks';

export type ReplyPiece =
  | { kind: 'text'; text: string }
  | { kind: 'strong'; text: string }
  | { kind: 'code'; text: string }
  | { kind: 'link'; href: string; label: string };

// An http(s) address runs up to a space, < > ) quotes or ].
const ADDRESS = /https?:\/\/[^\s<>)"'\]]+/iy;

// Bidirectional controls could make a label read as another address than the one it opens.
const BIDI_CONTROLS = /[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/g;

const shorten = (text: string) => {
  const plain = text.replace(BIDI_CONTROLS, '');
  return plain.length > 42 ? `${plain.slice(0, 40)}…` : plain;
};

/** Host and path of an address, shortened for display. */
export function linkLabel(address: string): string {
  try {
    const url = new URL(address);
    return shorten(url.host + (url.pathname === '/' ? '' : url.pathname));
  } catch {
    return shorten(address);
  }
}

/** Splits a reply line into text, **strong** or *strong*, `code` and addresses; linear in its length. */
export function parseReplyInline(text: string): ReplyPiece[] {
  const marks = markTables(text);
  const pieceAt = (i: number): FoundPiece<ReplyPiece> | null => {
    const mark = markAt(text, i, marks);
    if (mark) return { piece: mark.mark === 'code' ? { kind: 'code', text: mark.inner } : { kind: 'strong', text: mark.inner }, end: mark.end };
    if (text[i] !== 'h' && text[i] !== 'H') return null;
    ADDRESS.lastIndex = i;
    const address = ADDRESS.exec(text)?.[0];
    return address ? { piece: { kind: 'link', href: address, label: linkLabel(address) }, end: i + address.length } : null;
  };
  return splitPieces(text, pieceAt, (plain): ReplyPiece => ({ kind: 'text', text: plain }));
}
