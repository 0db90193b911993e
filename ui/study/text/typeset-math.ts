import katex from 'katex';

const MEMO_LIMIT = 2000;
const memo = new Map<string, string | null>();

const memoKey = (tex: string, display: boolean) => `${display ? 'D' : 'I'}${tex}`;

/** Whether `tex` has been typeset already, so drawing it costs nothing. */
export function isTypeset(tex: string, display: boolean): boolean {
  return memo.has(memoKey(tex, display));
}

/**
 * KaTeX's HTML for `tex`, or null when the renderer itself fails. Links and raw
 * HTML commands stay disabled (trust false), so service text cannot add markup.
 */
export function typesetMath(tex: string, display: boolean): string | null {
  const key = memoKey(tex, display);
  const cached = memo.get(key);
  if (cached !== undefined) return cached;
  let html: string | null;
  try {
    html = katex.renderToString(tex, {
      displayMode: display,
      throwOnError: false,
      strict: false,
      output: 'html',
      trust: false,
    });
  } catch {
    html = null;
  }
  if (memo.size >= MEMO_LIMIT) memo.clear();
  memo.set(key, html);
  return html;
}
