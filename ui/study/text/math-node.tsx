import 'katex/dist/katex.min.css';
import './study-text.css';
import { typesetMath } from './typeset-math';

interface MathNodeProps {
  tex: string;
  display: boolean;
}

/** One formula: typeset, or its TeX source in monospace when typesetting fails. */
export function MathNode({ tex, display }: MathNodeProps) {
  const html = typesetMath(tex, display);
  const className = display ? 'study-math study-math--display' : 'study-math study-math--inline';
  if (html === null) {
    return <code className={`${className} study-math--raw`}>{tex}</code>;
  }
  // KaTeX escapes the source and runs with trust off; this is the one place its markup is inserted.
  // A span (shown as a block for display math) may sit inside paragraphs.
  return <span className={className} dangerouslySetInnerHTML={{ __html: html }} />;
}
