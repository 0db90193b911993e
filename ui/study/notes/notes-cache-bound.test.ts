import { cacheKey } from '../../foundation/live/stale-cache';
import { accountStorage } from '../../foundation/session/account-storage';
import { boundNotesCache } from './notes-cache-bound';

describe('bounding the note-list copies', () => {
  beforeEach(() => localStorage.clear());

  it("keeps the newest copies of this user's note lists and nothing else is touched", () => {
    for (let index = 0; index < 5; index += 1) {
      localStorage.setItem(cacheKey('u1', `notes:q${index}||`), JSON.stringify({ at: index, data: [] }));
    }
    localStorage.setItem(cacheKey('u1', 'notes:broken'), '{not json');
    localStorage.setItem(cacheKey('u2', 'notes:other||'), JSON.stringify({ at: 0, data: [] }));
    localStorage.setItem(cacheKey('u1', 'board'), JSON.stringify({ at: 0, data: [] }));

    boundNotesCache(accountStorage, 'u1', 2);

    const kept = Object.keys(localStorage).sort();
    expect(kept).toEqual(
      [cacheKey('u1', 'board'), cacheKey('u1', 'notes:q3||'), cacheKey('u1', 'notes:q4||'), cacheKey('u2', 'notes:other||')].sort(),
    );
  });
});
