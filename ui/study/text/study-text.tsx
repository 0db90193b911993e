import { startTransition, useEffect, useMemo, useState } from 'react';
import './study-text.css';
import { StudyInline } from './inline-text';
import { parseStudyBlocks, type StudyBlock } from './study-blocks';

function StudyBlockView({ block }: { block: StudyBlock }) {
  switch (block.kind) {
    case 'gap':
      return <div className="study-gap" aria-hidden="true" />;
    case 'heading':
      return (
        <div className={`study-heading study-heading--${Math.min(block.level, 3)}`} role="heading" aria-level={block.level}>
          <StudyInline text={block.text} />
        </div>
      );
    case 'bullet':
      return (
        <div className="study-item">
          <span className="study-bullet" aria-hidden="true">•</span>
          <span><StudyInline text={block.text} /></span>
        </div>
      );
    case 'numbered':
      return (
        <div className="study-item">
          <span className="study-number">{block.marker}</span>
          <span><StudyInline text={block.text} /></span>
        </div>
      );
    case 'paragraph':
      return <p className="study-paragraph"><StudyInline text={block.text} /></p>;
  }
}

// Enough to fill a screen; a long lesson paints these first and the rest right after.
const FIRST_BLOCKS = 40;

/** A lesson, question or answer text drawn as blocks with math and inline Markdown. */
export function StudyText({ text, className }: { text: string; className?: string }) {
  const blocks = useMemo(() => parseStudyBlocks(text), [text]);
  const [completeText, setCompleteText] = useState<string | null>(null);
  const complete = completeText === text || blocks.length <= FIRST_BLOCKS;
  useEffect(() => {
    if (complete) return;
    const timer = setTimeout(() => startTransition(() => setCompleteText(text)));
    return () => clearTimeout(timer);
  }, [complete, text]);
  const shown = complete ? blocks : blocks.slice(0, FIRST_BLOCKS);
  return (
    <div className={className ? `study-text ${className}` : 'study-text'}>
      {shown.map((block, i) => <StudyBlockView key={i} block={block} />)}
    </div>
  );
}
