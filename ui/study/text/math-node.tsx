import 'katex/dist/katex.min.css';
import './study-text.css';
import { useEffect, useRef, useState } from 'react';
import { isTypeset, typesetMath } from './typeset-math';
import { canWatchViewport, whenNearViewport } from './near-viewport';

interface MathNodeProps {
  tex: string;
  display: boolean;
}

/**
 * One formula: typeset, or its TeX source in monospace when typesetting fails.
 * Typesetting costs about a millisecond a formula, so a long lesson typesets a
 * formula only when it comes near the screen and paints its text at once.
 */
export function MathNode({ tex, display }: MathNodeProps) {
  const [near, setNear] = useState(() => !canWatchViewport() || isTypeset(tex, display));
  const placeholder = useRef<HTMLElement>(null);
  useEffect(() => {
    if (near || !placeholder.current) return;
    return whenNearViewport(placeholder.current, () => setNear(true));
  }, [near]);

  if (!near) {
    // Plain inline text: a long lesson lays out hundreds of these before its first paint.
    return <code ref={placeholder} className="study-math--pending">{tex}</code>;
  }
  const className = display ? 'study-math study-math--display' : 'study-math study-math--inline';
  const html = typesetMath(tex, display);
  if (html === null) {
    return <code className={`${className} study-math--raw`}>{tex}</code>;
  }
  // KaTeX escapes the source and runs with trust off; this is the one place its markup is inserted.
  // A span (shown as a block for display math) may sit inside paragraphs.
  return <span className={className} dangerouslySetInnerHTML={{ __html: html }} />;
}
