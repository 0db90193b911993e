import katex from 'katex';

const MEMO_LIMIT = 2000;
const memo = new Map<string, string | null>();

/**
 * KaTeX's HTML for `tex`, or null when the renderer itself fails. Links and raw
 * HTML commands stay disabled (trust false), so service text cannot add markup.
 */
export function typesetMath(tex: string, display: boolean): string | null {
  const key = `${display ? 'D' : 'I'}${tex}`;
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
