import { parseReplyInline, type ReplyPiece } from './reply-inline';

/** Pieces of a line: strong text, code and shortened safe links; nothing becomes markup. */
export function ReplyPieces({ pieces }: { pieces: ReplyPiece[] }) {
  return (
    <>
      {pieces.map((piece, i) => {
        switch (piece.kind) {
          case 'text':
            return piece.text;
          case 'strong':
            return <strong key={i}>{piece.text}</strong>;
          case 'code':
            return <code key={i} className="rr-code">{piece.text}</code>;
          case 'link':
            return (
              <a key={i} className="rr-link" href={piece.href} title={piece.href} target="_blank" rel="noopener noreferrer">
                {piece.label}
              </a>
            );
        }
      })}
    </>
  );
}

/** A line with inline formatting. */
export function ReplyInline({ text }: { text: string }) {
  return <ReplyPieces pieces={parseReplyInline(text)} />;
}
