import { expect } from 'vitest';

/** The list answer a malformed body gets: one issue at the given body field. */
export const refusedAt = (field: string) => [expect.objectContaining({ loc: ['body', field] })];
