import { renderHook } from '@testing-library/react';
import { useAccountStart } from './use-account-start';

describe('useAccountStart', () => {
  it.each<[string, (string | null)[], number]>([
    ['a session restored at start-up keeps its place', ['ana'], 0],
    ['the same account signing in again keeps its place', ['ana', null, 'ana'], 0],
    ['another account after a sign-out starts at the Núcleo', ['ana', null, 'bia'], 1],
    ['each change of account starts there again', ['ana', null, 'bia', null, 'ana'], 2],
  ])('%s', (_case, users, homes) => {
    const goHome = vi.fn();
    const { rerender } = renderHook(({ user }) => useAccountStart(user, goHome), { initialProps: { user: users[0] } });
    for (const user of users.slice(1)) rerender({ user });
    expect(goHome).toHaveBeenCalledTimes(homes);
  });
});
