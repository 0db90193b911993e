import { formatClock, huntClock } from './hunt-clock';

const start = 1_700_000_000_000;
const at = (seconds: number) => start + seconds * 1000;

describe('huntClock', () => {
  it.each([
    // planned, seconds since start, text, expired, elapsed minutes, progress
    [20, 0, '20:00', false, 0, 0],
    [20, 59.9, '19:01', false, 0, expect.closeTo(4.9167, 3)],
    [20, 20 * 60, '+00:00', true, 20, 100],
    [20, 35 * 60, '+15:00', true, 35, 100],
    [0, 0, '+00:00', true, 0, 0],
    [5, 5 * 60 + 125 * 60 + 7, '+125:07', true, 130, 100],
    [20, -30, '20:00', false, 0, 0],
  ])('a %i-minute hunt after %ss reads %s', (planned, seconds, text, expired, minutes, progress) => {
    const clock = huntClock({ startedAt: start, plannedMinutes: planned }, at(seconds));
    expect(clock).toMatchObject({ text, expired, elapsedMinutes: minutes, progress });
  });

  it('pads minutes to two digits without wrapping at an hour', () => {
    expect([formatClock(0), formatClock(61), formatClock(3600), formatClock(7507)]).toEqual([
      '00:00',
      '01:01',
      '60:00',
      '125:07',
    ]);
  });
});
