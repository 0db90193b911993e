const MAX_WORDS = 6;
const MAX_CHARS = 60;

/** A short title for a new conversation: the first words of the user's first sentence (else of the answer). */
export function conversationTitle(userText: string, assistantText: string): string {
  const source = firstSentence(userText) || firstSentence(assistantText);
  if (!source) return 'Conversa';
  const words = source.split(/\s+/).slice(0, MAX_WORDS).join(' ').slice(0, MAX_CHARS).trim();
  return words.charAt(0).toLocaleUpperCase('pt-BR') + words.slice(1);
}

function firstSentence(text: string): string {
  // Markdown marks and line shapes are not part of a title.
  const plain = text.replace(/[*`#>_\-•[\]()"“”]/g, ' ').replace(/\s+/g, ' ').trim();
  return plain.split(/(?<=[.!?:])\s/)[0].replace(/[.!?:]+$/, '').trim();
}
