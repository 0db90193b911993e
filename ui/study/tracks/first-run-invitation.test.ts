import { afterEach, describe, expect, it } from 'vitest';
import { invitationKey, invitationPending } from './first-run-invitation';

afterEach(() => localStorage.clear());

describe('the first-run invitation', () => {
  it.each([
    ['a new sign-up that never closed it', true, undefined, true],
    ['a second sign-up on this device after closing it', true, '1', false],
    ['a plain sign-in', false, undefined, false],
  ])('shows for %s: %s', (_case, isNewSignup, stored, shown) => {
    if (stored) localStorage.setItem(invitationKey('u1'), stored);
    expect(invitationPending('u1', isNewSignup)).toBe(shown);
  });

  it('is remembered per account', () => {
    localStorage.setItem(invitationKey('u1'), '1');
    expect(invitationPending('u2', true)).toBe(true);
    expect(invitationPending(undefined, true)).toBe(false);
  });
});
