import { cachedRead, cacheKey, type CacheEnvironment } from './stale-cache';

const HOUR = 3_600_000;
const NOW = Date.UTC(2026, 0, 10, 12, 0, 0);

function env(user: { id: string | null } = { id: 'u1' }): CacheEnvironment & { store: Map<string, string> } {
  const store = new Map<string, string>();
  return {
    store,
    storage: {
      getItem: (k) => store.get(k) ?? null,
      setItem: (k, v) => void store.set(k, v),
    },
    readUserId: () => user.id,
    now: () => NOW,
  };
}

function failing(status?: number) {
  return () => Promise.reject(Object.assign(new Error('falhou'), { status }));
}

describe('stale-fallback cache', () => {
  it('stores a fresh read under the user key and returns it not stale', async () => {
    const e = env();
    const result = await cachedRead('board', () => Promise.resolve({ cards: 3 }), e);
    expect(result).toEqual({ data: { cards: 3 }, stale: false, at: NOW });
    expect(JSON.parse(e.store.get('sistema_cache_v1:u1:board')!)).toEqual({ at: NOW, data: { cards: 3 } });
  });

  it('namespaces a signed-out read as anonymous', () => {
    expect(cacheKey(null, 'notes:a|b|c')).toBe('sistema_cache_v1:anonymous:notes:a|b|c');
  });

  it.each([
    ['a copy from 23 hours ago is shown stale', 23 * HOUR, 500, 'stale'],
    ['a copy from exactly 24 hours ago is still shown', 24 * HOUR, undefined, 'stale'],
    ['a copy from 25 hours ago gives the error', 25 * HOUR, 500, 'error'],
    ['a 401 never falls back', HOUR, 401, 'error'],
    ['a 403 never falls back', HOUR, 403, 'error'],
    ['a 499 never falls back', HOUR, 499, 'error'],
  ])('%s', async (_label, age, status, outcome) => {
    const e = env();
    e.store.set('sistema_cache_v1:u1:board', JSON.stringify({ at: NOW - age, data: ['old'] }));
    const read = cachedRead('board', failing(status), e);
    if (outcome === 'stale') {
      await expect(read).resolves.toEqual({ data: ['old'], stale: true, at: NOW - age });
    } else {
      await expect(read).rejects.toMatchObject({ message: 'falhou' });
    }
  });

  it('rethrows when there is no usable copy', async () => {
    const e = env();
    e.store.set('sistema_cache_v1:u1:board', 'not json');
    await expect(cachedRead('board', failing(500), e)).rejects.toMatchObject({ message: 'falhou' });
    await expect(cachedRead('other', failing(500), e)).rejects.toMatchObject({ message: 'falhou' });
  });

  it('never returns one account’s data to another that signed in during the read', async () => {
    const user = { id: 'u1' as string | null };
    const e = env(user);
    const read = cachedRead(
      'board',
      async () => {
        user.id = 'u2';
        return ['u1 data'];
      },
      e,
    );
    await expect(read).rejects.toMatchObject({ message: 'A conta mudou durante a leitura.', status: 499 });
    expect(e.store.size).toBe(0);

    e.store.set('sistema_cache_v1:u2:board', JSON.stringify({ at: NOW, data: ['u2 copy'] }));
    user.id = 'u2';
    const failingAfterSwitch = cachedRead(
      'board',
      async () => {
        user.id = 'u3';
        throw Object.assign(new Error('falhou'), { status: 500 });
      },
      e,
    );
    await expect(failingAfterSwitch).rejects.toMatchObject({ message: 'falhou' });
  });

  it('still returns fresh data when storing the copy fails', async () => {
    const e = env();
    e.storage.setItem = () => {
      throw new Error('quota');
    };
    await expect(cachedRead('board', () => Promise.resolve(1), e)).resolves.toMatchObject({ data: 1, stale: false });
  });
});
