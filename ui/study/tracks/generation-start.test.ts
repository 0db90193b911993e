import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../foundation/api/client';
import type { AccountStorage } from '../../foundation/session/account-storage';
import { generationKeyName, startOrResume } from './generation-start';
import type { GenerationOperation } from './study-records';

const op = (fields: Partial<GenerationOperation>): GenerationOperation => ({ operation_id: 'op-1', track_id: 't1', kind: 'GENERATE_LESSON', status: 'RUNNING', ...fields });

function memoryStorage(): AccountStorage {
  const items = new Map<string, string>();
  return {
    getItem: (key) => items.get(key) ?? null,
    setItem: (key, value) => void items.set(key, value),
    removeItem: (key) => void items.delete(key),
    key: (index) => [...items.keys()][index] ?? null,
    get length() {
      return items.size;
    },
  };
}

function setup(named: GenerationOperation | null, startAnswer?: GenerationOperation) {
  const conflict = new ApiError('Já existe uma preparação.', 409, { operation_id: 'op-9', message: 'Já existe' });
  const api = {
    startLessonGeneration: vi.fn(async (_track: unknown, _key: string) => {
      if (startAnswer) return startAnswer;
      throw conflict;
    }),
    getStudyOperation: vi.fn(async () => named),
    resumeStudyOperation: vi.fn(async () => op({ status: 'QUEUED' })),
  };
  const storage = memoryStorage();
  const input = { api: api as never, storage, userId: 'u1', trackId: 't1', shown: null, keys: new Map<string, string>() };
  return { api, storage, input, conflict };
}

describe('starting a lesson', () => {
  it.each([
    ['a lesson of this same track is adopted', op({ operation_id: 'op-9' }), 'adopt'],
    ['another track’s operation surfaces the start’s own error', op({ operation_id: 'op-9', track_id: 't2' }), 'error'],
    ['another kind of operation surfaces the start’s own error', op({ operation_id: 'op-9', kind: 'NARRATE' }), 'error'],
  ])('on a 409, %s', async (_case, named, outcome) => {
    const { input, api, conflict } = setup(named);
    const started = startOrResume(input);
    if (outcome === 'adopt') await expect(started).resolves.toEqual(named);
    else await expect(started).rejects.toBe(conflict);
    expect(api.getStudyOperation).toHaveBeenCalledWith('op-9');
  });

  it('resumes a failed operation instead of starting another', async () => {
    const { input, api } = setup(null, op({}));
    await startOrResume({ ...input, shown: op({ status: 'FAILED' }) });
    expect(api.resumeStudyOperation).toHaveBeenCalledWith('op-1');
    expect(api.startLessonGeneration).not.toHaveBeenCalled();
  });

  it('keeps the operation in progress as it is', async () => {
    const { input, api } = setup(null, op({}));
    const running = op({ status: 'QUEUED' });
    await expect(startOrResume({ ...input, shown: running })).resolves.toBe(running);
    expect(api.startLessonGeneration).not.toHaveBeenCalled();
  });

  it('stores the key before the start and reuses it after a reload', async () => {
    const { input, api, storage } = setup(null, op({}));
    await startOrResume(input);
    const key = storage.getItem(generationKeyName('u1', 't1'));
    expect(key).toMatch(/^[0-9a-f-]{32,36}$/);
    await startOrResume({ ...input, keys: new Map() });
    expect(api.startLessonGeneration.mock.calls.map((call) => call[1])).toEqual([key, key]);
  });
});
