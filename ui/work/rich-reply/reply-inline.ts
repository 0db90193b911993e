import { markAt, markTables } from '../../foundation/text/inline-marks';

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
  const pieces: ReplyPiece[] = [];
  const marks = markTables(text);
  let rest = 0;
  let i = 0;
  while (i < text.length) {
    let piece: ReplyPiece | null = null;
    let end = i;
    const mark = markAt(text, i, marks);
    if (mark) {
      piece = mark.mark === 'code' ? { kind: 'code', text: mark.inner } : { kind: 'strong', text: mark.inner };
      end = mark.end;
    } else if (text[i] === 'h' || text[i] === 'H') {
      ADDRESS.lastIndex = i;
      const address = ADDRESS.exec(text)?.[0];
      if (address) {
        piece = { kind: 'link', href: address, label: linkLabel(address) };
        end = i + address.length;
      }
    }
    if (!piece) {
      i++;
      continue;
    }
    if (i > rest) pieces.push({ kind: 'text', text: text.slice(rest, i) });
    pieces.push(piece);
    rest = i = end;
  }
  if (rest < text.length) pieces.push({ kind: 'text', text: text.slice(rest) });
  return pieces;
}
