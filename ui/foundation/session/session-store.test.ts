import { createSessionStore, type SessionVault } from './session-store';
import type { SessionRecord } from './session-record';

/** A vault whose every operation waits until the test settles it, logging the order they ran in. */
function manualVault() {
  const log: string[] = [];
  const pending: { name: string; resolve: (value?: unknown) => void; reject: (error: Error) => void }[] = [];
  const operation = (name: string) => () =>
    new Promise<unknown>((resolve, reject) => {
      log.push(name);
      pending.push({ name, resolve, reject });
    });
  const vault: SessionVault = {
    read: operation('read'),
    write: (value) => operation(`write ${JSON.parse(value).user.user_id}`)(),
    delete: operation('delete'),
  };
  const settle = async (value?: unknown, error?: Error) => {
    await vi.waitFor(() => expect(pending.length).toBeGreaterThan(0));
    const next = pending.shift()!;
    if (error) next.reject(error);
    else next.resolve(value);
    await Promise.resolve();
  };
  return { vault, log, settle };
}

const record = (user: string): SessionRecord => ({ token: `t-${user}`, user: { user_id: user, email: `${user}@x.test` } });

describe('session store', () => {
  it('runs vault operations one at a time in issue order, a failure not stopping the next', async () => {
    const { vault, log, settle } = manualVault();
    const store = createSessionStore(vault);
    const saving = store.save(record('a'));
    const clearing = store.clear();
    const savingAgain = store.save(record('b'));
    await vi.waitFor(() => expect(log).toEqual(['write a']));
    await new Promise((resolve) => setTimeout(resolve, 5));
    expect(log).toEqual(['write a']); // the others wait for it
    await settle(undefined, new Error('Denied'));
    await expect(saving).rejects.toThrow('Denied');
    await settle();
    await settle();
    await clearing;
    expect(await savingAgain).toEqual(record('b'));
    expect(log).toEqual(['write a', 'delete', 'write b']);
  });

  it('lets a sign-out pressed during a sign-in win', async () => {
    const { vault, settle } = manualVault();
    const store = createSessionStore(vault);
    const saving = store.save(record('a'));
    const clearing = store.clear();
    expect(store.get()).toBeNull();
    await settle();
    expect(await saving).toBeNull(); // superseded
    await settle();
    await clearing;
    expect(store.get()).toBeNull();
  });

  it('never lets a late restore overwrite a newer save', async () => {
    const { vault, settle } = manualVault();
    const store = createSessionStore(vault);
    const restoring = store.restore();
    const saving = store.save(record('new'));
    await settle(JSON.stringify(record('old')));
    expect(await restoring).toBeNull();
    await settle();
    expect(await saving).toEqual(record('new'));
    expect(store.get()).toEqual(record('new'));
  });

  it.each([
    ['nothing stored', null, null],
    ['an empty text', '', null],
    ['a JSON text', JSON.stringify(record('a')), record('a')],
    ['an object', record('a'), record('a')],
    ['a numeric user id', { token: 't', user: { user_id: 7 } }, { token: 't', user: { user_id: '7' } }],
  ])('restores %s', async (_case, stored, expected) => {
    const store = createSessionStore({ read: async () => stored, write: async () => null, delete: async () => null });
    expect(await store.restore()).toEqual(expected);
    expect(store.get()).toEqual(expected);
  });

  it.each([
    ['an empty object', '{}'],
    ['no token', JSON.stringify({ user: { user_id: 'a' } })],
    ['no user id', JSON.stringify({ token: 't', user: { email: 'a' } })],
    ['broken JSON', '{"token":'],
  ])('rejects a stored value with %s as an invalid session', async (_case, stored) => {
    const store = createSessionStore({ read: async () => stored, write: async () => null, delete: async () => null });
    await expect(store.restore()).rejects.toThrow();
    expect(store.get()).toBeNull();
  });
});
