import { dayPercent, recurrenceLabel } from '../shared/recurring-progress';
import { daysProgressText, deadlineText, entriesText, pointsAtStake, statusBadge, typeBadge } from './quest-texts';

const now = new Date('2026-03-10T12:00:00Z').getTime();

describe('quest texts', () => {
  it.each([
    [{ status: 'ACTIVE', deadline: '2026-03-01T12:00:00Z' }, { text: 'Venceu 01/03/26', overdue: true }],
    [{ status: 'COMPLETED', deadline: '2026-03-01T12:00:00Z' }, { text: 'Prazo 01/03/26', overdue: false }],
    [{ status: 'ACTIVE', deadline: '2026-03-20T12:00:00Z' }, { text: 'Prazo 20/03/26', overdue: false }],
    [{ status: 'ACTIVE', deadline: null }, null],
  ])('reads the deadline of %j as %j', (quest, expected) => {
    expect(deadlineText({ id: 'q', ...quest }, now)).toEqual(expected);
  });

  it.each([
    [{ progress_current: 3, progress_total: 10 }, '3/10 dias · 30%'],
    [{ progress_current: 2, progress_total: 3 }, '2/3 dias · 67%'],
    [{ progress_current: 5, progress_total: 0 }, '5/0 dias · 0%'],
    [{}, '0/0 dias · 0%'],
  ])('reads the days of %j as %s', (progress, expected) => {
    expect(daysProgressText({ id: 'r', ...progress })).toBe(expected);
  });

  it('names types, statuses and recurrences, passing unknown ones through', () => {
    expect([typeBadge('BOSS'), typeBadge('RECURRING'), typeBadge('SIDE')]).toEqual([
      { label: 'CHEFE', tone: 'accent' },
      { label: 'RECORRENTE', tone: 'warning' },
      { label: 'SIDE', tone: 'neutral' },
    ]);
    expect([statusBadge('EXPIRED').label, statusBadge('WHATEVER').label]).toEqual(['ENCERRADO POR PRAZO', 'ATIVO']);
    expect(['WEEKDAY', 'BIWEEKLY', 'MONTHLY', undefined].map(recurrenceLabel)).toEqual(['Seg-Sex', 'Quinzenal', 'MONTHLY', '']);
    expect([dayPercent(1, 3), dayPercent(undefined, 3), dayPercent(3, 0)]).toEqual([33, 0, 0]);
  });

  it('joins extras and sums the points at stake, a missing reward as 0', () => {
    expect(entriesText({ ouro: 10, item: 'poção' })).toBe('ouro: 10, item: poção');
    expect(entriesText(null)).toBe('');
    expect(pointsAtStake([{ id: 'a', reward_exp: 40 }, { id: 'b' }, { id: 'c', reward_exp: 15 }])).toBe(55);
  });
});
