import type { ReactNode } from 'react';
import { parseInlineMarkdown } from './inline-markdown';

/** Inline Markdown as React nodes; every piece of text stays text. */
export function formatInlineMarkdown(text: string): ReactNode {
  return parseInlineMarkdown(text).map((piece, i) => {
    switch (piece.kind) {
      case 'text':
        return piece.text;
      case 'link':
        return (
          <a key={i} className="study-link" href={piece.href} target="_blank" rel="noopener noreferrer">
            {piece.text}
          </a>
        );
      case 'bold':
        return <strong key={i} className="study-bold">{piece.text}</strong>;
      case 'italic':
        return <em key={i} className="study-italic">{piece.text}</em>;
      case 'code':
        return <code key={i} className="study-code">{piece.text}</code>;
    }
  });
}
