import { firstWebAddress, parseHuntRecord, peekHuntRecord, readHuntRecord, writeHuntRecord, HUNT_RECORD_KEY } from './hunt-record';

const valid = { cardId: 'c1', cardName: '(3) Relatório [25 min]', plannedMinutes: 20, startedAt: 1000, sessionId: 's1', url: '' };

describe('parseHuntRecord', () => {
  it.each([
    ['absent', null],
    ['empty', ''],
    ['not JSON', '{cardId: c1'],
    ['an array', '[1,2]'],
    ['without cardId', JSON.stringify({ ...valid, cardId: undefined })],
    ['with an empty cardId', JSON.stringify({ ...valid, cardId: '' })],
    ['without startedAt', JSON.stringify({ ...valid, startedAt: undefined })],
    ['with a text startedAt', JSON.stringify({ ...valid, startedAt: '1000' })],
  ])('treats a value %s as no hunt', (_, text) => {
    expect(parseHuntRecord(text).record).toBeNull();
  });

  it('keeps a complete record as it was written, including a pending seal attempt', () => {
    const stored = { ...valid, sealAttempt: { sessionId: 's1', minutesToLog: 35 } };
    expect(parseHuntRecord(JSON.stringify(stored))).toEqual({ record: stored, repaired: false });
  });

  it('fills a missing session id from the start time and marks the record for writing back', () => {
    const { record, repaired } = parseHuntRecord(JSON.stringify({ cardId: 'c1', startedAt: 1000 }));
    expect(repaired).toBe(true);
    expect(record).toMatchObject({ cardId: 'c1', sessionId: 'hunt-1000', cardName: '', plannedMinutes: 0, url: '' });
  });
});

describe('reading from storage', () => {
  it('writes the repaired session id back in the main window, but the read-only peek leaves storage alone', () => {
    const legacy = JSON.stringify({ cardId: 'c1', startedAt: 1000, plannedMinutes: 5 });
    localStorage.setItem(HUNT_RECORD_KEY, legacy);
    expect(peekHuntRecord(localStorage)?.sessionId).toBe('hunt-1000');
    expect(localStorage.getItem(HUNT_RECORD_KEY)).toBe(legacy);
    readHuntRecord(localStorage);
    expect(JSON.parse(localStorage.getItem(HUNT_RECORD_KEY)!).sessionId).toBe('hunt-1000');
  });

  it('removes the key when written with no hunt and survives a storage that throws', () => {
    writeHuntRecord(localStorage, valid);
    writeHuntRecord(localStorage, null);
    expect(localStorage.getItem(HUNT_RECORD_KEY)).toBeNull();
    const broken = {
      getItem: () => { throw new Error('denied'); },
      setItem: () => { throw new Error('full'); },
      removeItem: () => {},
    };
    expect(readHuntRecord(broken)).toBeNull();
    expect(() => writeHuntRecord(broken, valid)).not.toThrow();
  });
});

describe('firstWebAddress', () => {
  it.each([
    ['Leia https://exemplo.org/a?b=1 depois', 'https://exemplo.org/a?b=1'],
    ['[link](http://x.io/p) e https://y.io', 'http://x.io/p'],
    ["ver 'https://a.b/c' ou \"https://d.e\"", 'https://a.b/c'],
    ['[https://a.b/c]', 'https://a.b/c'],
    ['ftp://nada e mailto:x@y', ''],
    [undefined, ''],
  ])('finds the address in %j', (desc, expected) => {
    expect(firstWebAddress(desc)).toBe(expected);
  });
});
