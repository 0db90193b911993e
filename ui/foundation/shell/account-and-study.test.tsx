import { act, renderHook } from '@testing-library/react';
import { grantsAdmin, MODULE_ERROR, readModules, useAccountAccess, type AccessClient } from './use-account-access';
import { useStudySummary, type StudyClient } from './use-study-summary';

describe('account access', () => {
  it.each([
    [{ modules: { study: true, projects: false } }, { known: true, study: true, projects: false }, null],
    [{ modules: { study: 'true', projects: true } }, { known: true, study: false, projects: false }, MODULE_ERROR],
    [{ modules: { study: true } }, { known: true, study: false, projects: false }, MODULE_ERROR],
    [null, { known: true, study: false, projects: false }, MODULE_ERROR],
  ])('modules from %j', (response, modules, error) => {
    expect(readModules(response)).toEqual({ modules, moduleError: error });
  });

  it.each([
    [{ capabilities: ['customers:read'] }, true],
    [{ capabilities: [] }, false],
    [{ is_admin: true }, false],
    [null, false],
  ])('administrator access from %j is %s', (response, granted) => {
    expect(grantsAdmin(response)).toBe(granted);
  });

  it('asks again for another user and counts failures as no modules and no access', async () => {
    const client: AccessClient = {
      getModules: vi.fn().mockResolvedValueOnce({ modules: { study: true, projects: true } }).mockRejectedValueOnce(new Error('down')),
      admin: vi.fn().mockResolvedValueOnce({ capabilities: ['x'] }).mockRejectedValueOnce(new Error('down')),
    };
    const { result, rerender } = renderHook(({ user }) => useAccountAccess(user, client), { initialProps: { user: 'u1' } });
    await act(() => Promise.resolve());
    expect(result.current).toMatchObject({ modules: { study: true }, isAdmin: true, adminKnown: true });
    rerender({ user: 'u2' });
    await act(() => Promise.resolve());
    expect(result.current).toMatchObject({ modules: { known: true, study: false }, moduleError: MODULE_ERROR, isAdmin: false });
    rerender({ user: null as unknown as string });
    expect(result.current).toMatchObject({ modules: { known: false }, moduleError: null });
  });
});

describe('study summary', () => {
  it('keeps the earlier value of a part that fails and empties when the module is off', async () => {
    const client: StudyClient = {
      listStudyTracks: vi.fn().mockResolvedValueOnce([{ id: 1, status: 'ACTIVE' }]).mockRejectedValueOnce(new Error('x')),
      getStudyReviewStats: vi.fn().mockResolvedValueOnce({ due_today: 2 }).mockResolvedValueOnce({ due_today: 5 }),
    };
    const { result, rerender } = renderHook(({ on }) => useStudySummary(on, client), { initialProps: { on: true } });
    await act(() => Promise.resolve());
    expect(result.current[0]).toEqual({ tracks: [{ id: 1, status: 'ACTIVE' }], dueToday: 2, loaded: true });
    await act(() => result.current[1]());
    expect(result.current[0]).toEqual({ tracks: [{ id: 1, status: 'ACTIVE' }], dueToday: 5, loaded: true });
    rerender({ on: false });
    expect(result.current[0]).toEqual({ tracks: [], dueToday: 0, loaded: false });
  });
});
