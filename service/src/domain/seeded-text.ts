import { createHash } from 'node:crypto';

/** A small seeded generator: what a stand-in writes depends only on its input. */
export function seeded(seed: string): () => number {
  let state = createHash('sha256').update(seed).digest().readUInt32LE(0) || 1;
  return () => {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    return (state >>> 0) / 0x1_0000_0000;
  };
}

export const capitalise = (word: string) => word.charAt(0).toLocaleUpperCase('pt-BR') + word.slice(1);
