// The run's wire format: typed JSON events, one per Server-Sent-Event frame.
export type AgentEvent = { type: string } & Record<string, unknown>;

export const frameOf = (event: AgentEvent): string => `data: ${JSON.stringify(event)}\n\n`;

/**
 * Cuts a text into the small pieces a streaming model would send: about two words each,
 * keeping every space so the pieces join back to the text.
 */
export function deltasOf(text: string, wordsPerDelta = 2): string[] {
  const words = text.match(/\S+\s*|\s+/g) ?? [];
  const deltas: string[] = [];
  for (let index = 0; index < words.length; index += wordsPerDelta) {
    deltas.push(words.slice(index, index + wordsPerDelta).join(''));
  }
  return deltas;
}

/** Splits a tool's argument JSON into three pieces, as arguments arrive while a model writes them. */
export function argumentPieces(args: unknown): string[] {
  const json = JSON.stringify(args);
  const third = Math.ceil(json.length / 3);
  return [json.slice(0, third), json.slice(third, 2 * third), json.slice(2 * third)].filter((piece) => piece !== '');
}
