import { Fragment, type ReactNode } from 'react';
import { segmentMath } from './math-segmenter';
import { MathNode } from './math-node';
import { formatInlineMarkdown } from './inline-markdown-view';

export type InlineFormatter = (text: string) => ReactNode;

const plain: InlineFormatter = (text) => text;

interface InlineTextProps {
  text: string;
  /** How the prose between formulas is drawn; plain text unless given. */
  format?: InlineFormatter;
}

/** Math-aware inline text: formulas typeset, the prose passed through `format`. */
export function InlineText({ text, format = plain }: InlineTextProps) {
  return (
    <>
      {segmentMath(text).map((segment, i) =>
        segment.kind === 'math' ? (
          <MathNode key={i} tex={segment.value} display={segment.display} />
        ) : (
          <Fragment key={i}>{format(segment.value)}</Fragment>
        ),
      )}
    </>
  );
}

/** Inline study text as every study screen draws it: math plus inline Markdown. */
export function StudyInline({ text }: { text: string }) {
  return <InlineText text={text} format={formatInlineMarkdown} />;
}
