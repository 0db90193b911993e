/**
 * Tables of the first index at or after every position of a text where a mark stands
 * (`text.length` when there is none). Parsers look their closing marks up here instead of
 * scanning ahead from every opening one, which keeps them linear on text full of unclosed
 * openings.
 */

/** Where any of the (one or two) `characters` stands. */
export function nextOfAny(text: string, characters: string): Int32Array {
  const a = characters.charCodeAt(0);
  const b = characters.length > 1 ? characters.charCodeAt(1) : a;
  const table = new Int32Array(text.length + 1);
  let next = text.length;
  table[next] = next;
  for (let index = next - 1; index >= 0; index--) {
    const code = text.charCodeAt(index);
    if (code === a || code === b) next = index;
    table[index] = next;
  }
  return table;
}

/** Where the two-character `mark` begins. */
export function nextOfPair(text: string, mark: string): Int32Array {
  const first = mark.charCodeAt(0);
  const second = mark.charCodeAt(1);
  const table = new Int32Array(text.length + 1);
  let next = text.length;
  table[next] = next;
  for (let index = next - 2; index >= 0; index--) {
    if (text.charCodeAt(index) === first && text.charCodeAt(index + 1) === second) next = index;
    table[index] = next;
  }
  if (text.length > 0) table[text.length - 1] = text.length;
  return table;
}
