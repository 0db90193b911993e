export type ReplyPiece =
  | { kind: 'text'; text: string }
  | { kind: 'strong'; text: string }
  | { kind: 'code'; text: string }
  | { kind: 'link'; href: string; label: string };

// Earliest of: **strong**, *strong*, `code`, or an http(s) address up to a space, < > ) quotes or ].
const REPLY_INLINE = /\*\*(.+?)\*\*|\*([^*\n]+)\*|`([^`\n]+)`|(https?:\/\/[^\s<>)"'\]]+)/gi;

const shorten = (text: string) => (text.length > 42 ? `${text.slice(0, 40)}…` : text);

/** Host and path of an address, shortened for display. */
export function linkLabel(address: string): string {
  try {
    const url = new URL(address);
    return shorten(url.host + (url.pathname === '/' ? '' : url.pathname));
  } catch {
    return shorten(address);
  }
}

export function parseReplyInline(text: string): ReplyPiece[] {
  const pieces: ReplyPiece[] = [];
  let rest = 0;
  REPLY_INLINE.lastIndex = 0;
  for (let m = REPLY_INLINE.exec(text); m; m = REPLY_INLINE.exec(text)) {
    if (m.index > rest) pieces.push({ kind: 'text', text: text.slice(rest, m.index) });
    const [, double, single, code, address] = m;
    if (address !== undefined) pieces.push({ kind: 'link', href: address, label: linkLabel(address) });
    else if (code !== undefined) pieces.push({ kind: 'code', text: code });
    else pieces.push({ kind: 'strong', text: double ?? single ?? '' });
    rest = m.index + m[0].length;
  }
  if (rest < text.length) pieces.push({ kind: 'text', text: text.slice(rest) });
  return pieces;
}
