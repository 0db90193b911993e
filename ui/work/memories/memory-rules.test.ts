import { auditDays, firstAreaWithRecords, memoryType, recordDate, relativeAge, typeCounts, typeLabel, type Memory } from './memory-rules';

const NOW = new Date('2026-03-20T12:00:00Z').getTime();
const ago = (minutes: number) => new Date(NOW - minutes * 60_000).toISOString();

describe('memory rules', () => {
  it.each([
    [ago(0.5), 'agora'],
    [ago(1), 'há 1min'],
    [ago(59), 'há 59min'],
    [ago(60), 'há 1h'],
    [ago(23 * 60 + 59), 'há 23h'],
    [ago(24 * 60), 'ontem'],
    [ago(47 * 60), 'ontem'],
    [ago(48 * 60), 'há 2 dias'],
    [ago(6 * 1440), 'há 6 dias'],
    [ago(8 * 1440), 'há 1 sem'],
    [ago(34 * 1440), 'há 4 sem'],
    [ago(40 * 1440), new Date(NOW - 40 * 86_400_000).toLocaleDateString('pt-BR', { day: 'numeric', month: 'short' })],
    [null, null],
    ['não é data', null],
  ])('the age of %s reads %s', (iso, text) => {
    expect(relativeAge(iso, NOW)).toBe(text);
  });

  it('opens the map on the first area that has records', () => {
    expect(firstAreaWithRecords([{ id: 'r', group: 'goals', kind: 'study_track', text: 't' }])).toBe('goals');
    expect(firstAreaWithRecords([{ id: 'r', group: 'journey', kind: 'daily_review', text: 't' }])).toBe('preferences');
  });

  it('draws only the latest days of the period, scaled to the busiest day', () => {
    const byDay = Object.fromEntries(Array.from({ length: 10 }, (_, i) => [`2026-03-${String(i + 1).padStart(2, '0')}`, { written: i, blocked_trivial: 1 }]));
    const { days, peak } = auditDays(byDay, 7);
    expect(days.map((day) => day.label)).toEqual(['03-04', '03-05', '03-06', '03-07', '03-08', '03-09', '03-10']);
    expect(peak).toBe(10);
    expect(auditDays({ '2026-03-01': {} }, 7).peak).toBe(1);
  });

  it('reads the memory type from either field, lower-cased, and counts types by code', () => {
    const memories: Memory[] = [
      { id: '1', memory: 'a', metadata: { memory_type: 'Preference' } },
      { id: '2', memory: 'b', metadata: { type: 'conversation' } },
      { id: '3', memory: 'c', metadata: null },
      { id: '4', memory: 'd', metadata: { memory_type: 'preference' } },
    ];
    expect(typeCounts(memories)).toEqual([['conversation', 1], ['preference', 2], ['unknown', 1]]);
    expect([typeLabel(memoryType(memories[2])), typeLabel('daily_review')]).toEqual(['sem tipo', 'review diária']);
    expect(recordDate({ updated_at: null, created_at: undefined })).toBe('Registro sem data');
  });
});
