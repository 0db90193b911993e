import { orderCards, parseCardSort, type ActiveCard } from './card-order';
import { deadlineBadge } from './deadline-badge';

const card = (id: string, extra: Partial<ActiveCard> = {}): ActiveCard => ({ id, name: id, ...extra });

describe('orderCards', () => {
  const lists = {
    to_do: [
      card('t1', { name: '(1) t1', due: '2026-12-20T10:00:00Z', minutes_logged: 50 }),
      card('t2', { name: '(8) t2', due: 'not a date' }),
      card('t3', { due: '2026-12-10T10:00:00Z', minutes_logged: 5 }),
    ],
    doing: [card('d1', { name: '(1) d1', due: '2026-12-20T10:00:00Z', minutes_logged: 50 }), card('d2', { name: '(3) d2' })],
  };
  it.each([
    ['default', ['d1', 'd2', 't1', 't2', 't3']],
    ['deadline', ['t3', 'd1', 't1', 'd2', 't2']],
    ['difficulty_desc', ['t2', 'd2', 'd1', 't1', 't3']],
    ['difficulty_asc', ['t3', 'd1', 't1', 'd2', 't2']],
    ['invested_desc', ['d1', 't1', 't3', 'd2', 't2']],
  ] as const)('%s', (sort, ids) => {
    expect(orderCards(lists, sort).map((listed) => listed.card.id)).toEqual(ids);
  });

  it('reads a stored sort, falling back to the default for anything unknown', () => {
    expect([parseCardSort('deadline'), parseCardSort('prazo'), parseCardSort(null)]).toEqual(['deadline', 'default', 'default']);
  });
});

describe('deadlineBadge', () => {
  const now = new Date(2026, 11, 14, 10, 0).getTime();
  const inMinutes = (m: number) => new Date(now + m * 60_000).toISOString();
  it.each([
    [inMinutes(-30), 'overdue', 'bad', 'Venceu 1h atrás · 09:30'],
    [inMinutes(-3 * 1440 - 60), 'overdue', 'bad', 'Venceu 3d atrás · 11/12 09:00'],
    [inMinutes(45), 'urgent', 'warning', 'Prazo em 45min · 10:45'],
    [inMinutes(1440), 'urgent', 'warning', 'Prazo em 1d · 15/12 10:00'],
    [inMinutes(600), 'urgent', 'warning', 'Prazo em 10h · 20:00'],
    [inMinutes(4320), 'soon', 'gold', 'Prazo em 3d · 17/12 10:00'],
    [inMinutes(4321), 'future', 'neutral', 'Prazo em 3d · 17/12 10:01'],
  ])('%s', (due, urgency, tone, text) => {
    expect(deadlineBadge(due, now)).toMatchObject({ urgency, tone, text });
  });

  it.each([null, undefined, '', 'amanhã'])('has no badge for %j', (due) => {
    expect(deadlineBadge(due, now)).toBeNull();
  });
});
