import katex from 'katex';

const MEMO_LIMIT = 2000;
const memo = new Map<string, string | null>();

/**
 * Longest TeX source that is typeset. KaTeX's time and the size of its markup grow
 * with the source (faster than linearly once laid out); study formulas are far
 * shorter, and a longer source is shown as text so that no formula holds the page.
 */
export const MAX_TEX_LENGTH = 2000;
/** Largest size, in ems, a formula may ask for (\rule, \kern, \raisebox…). */
export const MAX_TEX_SIZE_EM = 12;
/** Macro expansions allowed per formula, so a self-feeding macro ends quickly. */
export const MAX_TEX_EXPANSIONS = 1000;
/**
 * KaTeX caps only positive sizes; a negative one (\raisebox{-1e5em}) or a tall stack
 * still yields a box far outside the text. Markup with a length beyond this, in ems,
 * is refused and the source shown instead.
 */
const MAX_MARKUP_EM = 100;

const memoKey = (tex: string, display: boolean) => `${display ? 'D' : 'I'}${tex}`;

// Lengths in the markup's style declarations. The wide SVGs of stretchy accents and
// roots (width="400em") are cropped by their own box and are not declarations.
const styleEmLengths = /:\s*(-?\d+(?:\.\d+)?)em/g;

function staysInItsBlock(html: string): boolean {
  for (const match of html.matchAll(styleEmLengths)) {
    if (Math.abs(Number(match[1])) > MAX_MARKUP_EM) return false;
  }
  return true;
}

/** Whether drawing `tex` costs nothing: typeset already, or too long to be typeset. */
export function isTypeset(tex: string, display: boolean): boolean {
  return tex.length > MAX_TEX_LENGTH || memo.has(memoKey(tex, display));
}

/**
 * KaTeX's HTML for `tex`, or null when the renderer fails or the formula is beyond
 * the bounds above (it is then shown as its source). Links and raw HTML commands
 * stay disabled (trust false), so service text cannot add markup.
 */
export function typesetMath(tex: string, display: boolean): string | null {
  if (tex.length > MAX_TEX_LENGTH) return null;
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
      maxSize: MAX_TEX_SIZE_EM,
      maxExpand: MAX_TEX_EXPANSIONS,
    });
    if (!staysInItsBlock(html)) html = null;
  } catch {
    html = null;
  }
  if (memo.size >= MEMO_LIMIT) memo.clear();
  memo.set(key, html);
  return html;
}
