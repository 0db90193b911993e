// Parse time of every text parser on hostile inputs (long runs of unclosed openings) beside
// ordinary prose of the same size, at 100 KB and 1 MB.
import { parseInlineMarkdown } from '../../../ui/study/text/inline-markdown';
import { segmentMath } from '../../../ui/study/text/math-segmenter';
import { parseReply } from '../../../ui/work/rich-reply/reply-parser';

export interface HostileRow {
  parser: string;
  input: string;
  bytes: number;
  ms: number;
  proseMs: number;
}

const PROSE = 'A derivada mede a taxa de variação; veja [o guia](https://exemplo.org/guia) e $x^2$ com **calma**. ';
const HOSTILE: Record<string, string> = {
  '[': '[',
  '\\[': '\\[',
  '\\(': '\\(',
  '[a](x': '[a](x',
  '$': '$ ',
  '**': '** ',
};
const PARSERS: Record<string, (text: string) => unknown> = {
  'inline markdown': parseInlineMarkdown,
  'math segmenter': segmentMath,
  'reply parser': parseReply,
};

const fill = (unit: string, bytes: number) => unit.repeat(Math.ceil(bytes / unit.length)).slice(0, bytes);

/** Median of three parses; each text is new, so nothing memoised is reused. */
function time(parse: (text: string) => unknown, unit: string, bytes: number): number {
  const runs = [0, 1, 2].map((run) => {
    const text = `${fill(unit, bytes - 2)} ${run}`;
    const start = performance.now();
    parse(text);
    return performance.now() - start;
  });
  return runs.sort((a, b) => a - b)[1];
}

export function timeHostileParsing(): HostileRow[] {
  const rows: HostileRow[] = [];
  for (const bytes of [100_000, 1_000_000]) {
    for (const [parser, parse] of Object.entries(PARSERS)) {
      const proseMs = time(parse, PROSE, bytes);
      for (const [input, unit] of Object.entries(HOSTILE)) rows.push({ parser, input, bytes, ms: time(parse, unit, bytes), proseMs });
    }
  }
  return rows;
}
