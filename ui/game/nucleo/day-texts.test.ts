import { greeting, meterPercent, nucleoEyebrow, timeLeftToday } from './day-texts';
import { dailyTotals, entryAmount, entryAttributes, entrySource } from './points-history-data';

const at = (h: number, m = 0) => new Date(2026, 11, 14, h, m);

describe('day texts', () => {
  it.each([
    [at(4, 59), 'Ana Souza', 'Boa noite, Ana.'],
    [at(5), '  Ana  ', 'Bom dia, Ana.'],
    [at(12), 'ana@exemplo.com', 'Boa tarde.'],
    [at(18), '', 'Boa noite.'],
    [at(11, 59), null, 'Bom dia.'],
  ])('at %s greets %j', (now, name, text) => {
    expect(greeting(now, name)).toBe(text);
  });

  it('counts the time left to midnight and writes the date line', () => {
    expect(timeLeftToday(at(22, 55))).toBe('1h 05m');
    expect(timeLeftToday(at(0, 0))).toBe('24h 00m');
    expect(nucleoEyebrow(at(9, 5))).toBe('NÚCLEO · SEG, 14 DE DEZ · 09:05');
  });

  it.each([
    [50, 200, 25],
    [3, 0, 100],
    [0.5, 0, 50],
    [300, 100, 100],
    [undefined, undefined, 0],
  ])('meter %s of %s fills %s%%', (value, target, percent) => {
    expect(meterPercent(value, target)).toBe(percent);
  });
});

describe('points history', () => {
  it('sums per day, keeps the last fourteen days in order and labels them MM-DD', () => {
    const entries = Array.from({ length: 16 }, (_, i) => ({
      id: i,
      created_at: `2026-11-${String(i + 1).padStart(2, '0')}T12:00:00Z`,
      amount: i,
    }));
    entries.push({ id: 99, created_at: '2026-11-16T20:00:00Z', amount: -5 });
    const totals = dailyTotals(entries);
    expect(totals).toHaveLength(14);
    expect(totals[0]).toEqual({ day: '2026-11-03', label: '11-03', total: 2 });
    expect(totals.at(-1)).toEqual({ day: '2026-11-16', label: '11-16', total: 10 });
  });

  it('puts entries without a date on the day "unknown"', () => {
    expect(dailyTotals([{ id: 1, amount: 3 }, { id: 2, amount: 4, created_at: null }])).toEqual([
      { day: 'unknown', label: 'wn', total: 7 },
    ]);
  });

  it('writes each entry with its sign, source and attributes', () => {
    const entry = { id: 1, amount: 0, source: 'CARD', source_detail: '', attributes_affected: { foco: 2, saber: 1 } };
    expect([entryAmount(0), entryAmount(-3), entrySource(entry), entrySource({ id: 2, amount: 1 }), entryAttributes(entry)]).toEqual([
      '+0',
      '-3',
      'CARD',
      '?',
      'foco+2, saber+1',
    ]);
  });
});
