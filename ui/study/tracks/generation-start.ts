import type { ApiClient } from '../../foundation/api/client';
import { isApiError } from '../../foundation/api/client';
import type { AccountStorage } from '../../foundation/session/account-storage';
import type { GenerationOperation, Id } from './study-records';
import { adoptable, conflictOperationId, inProgress, sameId } from './study-rules';

export type GenerationApi = Pick<ApiClient, 'startLessonGeneration' | 'getStudyOperation' | 'resumeStudyOperation'>;

export const generationKeyName = (userId: string, trackId: Id) => `study-generation:${userId}:${trackId}`;

function newIdempotencyKey(): string {
  if (typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

export interface StartInput {
  api: GenerationApi;
  storage: AccountStorage;
  userId: string;
  trackId: Id;
  /** The operation shown for that track, if any. */
  shown: GenerationOperation | null;
  /** Keys kept in memory by track id, so a retry after a failure never makes a second lesson. */
  keys: Map<string, string>;
}

/**
 * Asks for the track's next lesson: an operation in progress is kept, a failed one is resumed,
 * otherwise a start with the track's idempotency key, adopting the running operation a 409 names.
 */
export async function startOrResume({ api, storage, userId, trackId, shown, keys }: StartInput): Promise<GenerationOperation> {
  const mine = shown && sameId(shown.track_id, trackId) ? shown : null;
  if (mine && inProgress(mine)) return mine;
  if (mine?.status === 'FAILED') return api.resumeStudyOperation<GenerationOperation>(mine.operation_id);
  const storageKey = generationKeyName(userId, trackId);
  let key = keys.get(String(trackId)) ?? storage.getItem(storageKey);
  if (!key) key = newIdempotencyKey();
  keys.set(String(trackId), key);
  storage.setItem(storageKey, key);
  try {
    return await api.startLessonGeneration<GenerationOperation>(trackId, key);
  } catch (error) {
    const named = isApiError(error) && error.status === 409 ? conflictOperationId(error.detail) : null;
    if (named === null) throw error;
    const operation = await api.getStudyOperation<GenerationOperation>(named);
    if (adoptable(operation, trackId)) return operation;
    throw error;
  }
}

export function forgetKey(storage: AccountStorage, keys: Map<string, string>, userId: string, trackId: Id): void {
  keys.delete(String(trackId));
  storage.removeItem(generationKeyName(userId, trackId));
}
