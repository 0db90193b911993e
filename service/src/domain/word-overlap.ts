// Search by shared words: a stand-in for semantic search that ranks memories by how many of the
// query's meaningful words they contain.

const STOPWORDS = new Set([
  'a', 'o', 'as', 'os', 'um', 'uma', 'de', 'do', 'da', 'dos', 'das', 'em', 'no', 'na', 'nos', 'nas', 'e', 'ou', 'que',
  'com', 'por', 'para', 'pra', 'se', 'eu', 'me', 'meu', 'minha', 'mais', 'muito', 'the', 'and', 'of', 'to', 'in',
]);

/** Lower-case words without accents, stopwords and one-letter words. */
export function meaningfulWords(text: string): Set<string> {
  const plain = text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
  return new Set((plain.match(/[a-z0-9]+/g) ?? []).filter((word) => word.length > 1 && !STOPWORDS.has(word)));
}

/** Shared words over the geometric mean of both sizes: 1 for the same words, 0 for none in common. */
export function overlapScore(query: Set<string>, text: string): number {
  const words = meaningfulWords(text);
  if (query.size === 0 || words.size === 0) return 0;
  let shared = 0;
  for (const word of query) if (words.has(word)) shared += 1;
  return shared / Math.sqrt(query.size * words.size);
}
