export interface Selection {
  readonly start: number;
  readonly end: number;
}

/**
 * Puts dictated text into a field's value. When the value is unchanged since dictation started
 * the text replaces the remembered selection, otherwise it goes at the end; it is padded with a
 * space on each side that does not already touch white space.
 */
export function insertDictation(
  current: string,
  atStart: { value: string; selection: Selection },
  text: string,
): { value: string; caret: number } {
  const unchanged = current === atStart.value;
  const start = unchanged ? Math.min(atStart.selection.start, current.length) : current.length;
  const end = unchanged ? Math.min(Math.max(atStart.selection.end, start), current.length) : current.length;
  const before = current.slice(0, start);
  const after = current.slice(end);
  const lead = before !== '' && !/\s$/.test(before) ? ' ' : '';
  const trail = after !== '' && !/^\s/.test(after) ? ' ' : '';
  const inserted = lead + text + trail;
  return { value: before + inserted + after, caret: before.length + lead.length + text.length };
}
