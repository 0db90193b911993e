/**
 * For every position of `text`, the first index at or after it where `marks` holds, or
 * `text.length` when there is none. Parsers look their closing marks up here instead of
 * scanning ahead from every opening one, which keeps them linear on text full of unclosed
 * openings.
 */
export function nextIndexTable(text: string, marks: (text: string, index: number) => boolean): Int32Array {
  const table = new Int32Array(text.length + 1);
  table[text.length] = text.length;
  for (let index = text.length - 1; index >= 0; index--) table[index] = marks(text, index) ? index : table[index + 1];
  return table;
}

/** Marks where one of `characters` stands. */
export const anyOf = (characters: string) => (text: string, index: number) => characters.includes(text[index]);

/** Marks where `mark` begins. */
export const startOf = (mark: string) => (text: string, index: number) => text.startsWith(mark, index);
